#pragma once
// Named notifications delivered synchronously, in registration order, before post returns.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // `target` identifies the observation for removal; it is not retained (targets remove
    // their observations before they go away). With a non-null `filter` the handler only
    // hears posts that carry that very object.
    void addObserver(const void* target, const std::string& name, Handler handler,
                     Ref* filter = nullptr);
    template <class T>
    void addObserver(T* target, void (T::*handler)(Ref*), const std::string& name,
                     Ref* filter = nullptr) {
        addObserver(static_cast<const void*>(target), name,
                    [target, handler](Ref* object) { (target->*handler)(object); }, filter);
    }
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);

    // Observers added while a post runs do not hear that post; observers removed while it
    // runs are not called any more, even if their turn has not come yet.
    void postNotification(const std::string& name, Ref* object = nullptr);

    size_t observerCount() const;
    size_t observerCount(const std::string& name) const;

private:
    struct Observation {
        const void* target;
        std::string name;
        Handler handler;
        Ref* filter;  // compared by identity only, never dereferenced
        bool removed = false;
    };
    void compactIfIdle();

    std::vector<std::shared_ptr<Observation>> observations_;
    int postDepth_ = 0;
};

}  // namespace eng
