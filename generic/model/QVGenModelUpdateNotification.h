#pragma once
// The object every model notification carries: its name, the board that posted it and, for
// cell notifications, the cell and its old and new value objects.
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class QVGenModelUpdateNotification : public eng::Ref {
public:
    QVGenModelUpdateNotification(eng::String* name, eng::Ref* sender, int cellIndex,
                                 eng::Ref* oldValue, eng::Ref* newValue);
    ~QVGenModelUpdateNotification() override = default;

    // Cell index -1, no values.
    static eng::RefPtr<QVGenModelUpdateNotification> create(const std::string& name,
                                                             eng::Ref* sender);
    static eng::RefPtr<QVGenModelUpdateNotification> create(const std::string& name,
                                                             eng::Ref* sender, int cellIndex,
                                                             eng::Ref* oldValue,
                                                             eng::Ref* newValue);

    virtual eng::String* getName() const { return name_.get(); }
    virtual eng::Ref* getSender() const { return sender_.get(); }
    virtual int getCellIndex() const { return cellIndex_; }
    virtual eng::Ref* getOldValue() const { return oldValue_.get(); }
    virtual eng::Ref* getNewValue() const { return newValue_.get(); }

private:
    eng::RefPtr<eng::String> name_;
    eng::RefPtr<eng::Ref> sender_;
    int cellIndex_;
    eng::RefPtr<eng::Ref> oldValue_;
    eng::RefPtr<eng::Ref> newValue_;
};
