#pragma once
// Dictionaries with text or integer keys. Both keep their keys in insertion order, so that
// "all keys" and anything written from them come out the same on every run.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

template <class Key>
class BasicDictionary : public Ref {
public:
    size_t count() const { return order_.size(); }
    // Replaces the object of an existing key in place (its position is kept).
    void setObject(Ref* object, const Key& key) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            values_[it->second] = object;
            return;
        }
        index_.emplace(key, order_.size());
        order_.push_back(key);
        values_.emplace_back(object);
    }
    Ref* objectForKey(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : values_[it->second].get();
    }
    // The text of a string object stored under `key`, empty when absent or not a string.
    const std::string& valueForKey(const Key& key) const;
    void removeObjectForKey(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        size_t at = it->second;
        index_.erase(it);
        order_.erase(order_.begin() + static_cast<long>(at));
        values_.erase(values_.begin() + static_cast<long>(at));
        for (auto& entry : index_)
            if (entry.second > at) --entry.second;
    }
    void removeAllObjects() {
        index_.clear();
        order_.clear();
        values_.clear();
    }
    const std::vector<Key>& allKeys() const { return order_; }

private:
    std::unordered_map<Key, size_t> index_;
    std::vector<Key> order_;
    std::vector<RefPtr<Ref>> values_;
};

class Dictionary : public BasicDictionary<std::string> {
public:
    static RefPtr<Dictionary> create() { return makeRef<Dictionary>(); }
};

class IntDictionary : public BasicDictionary<long> {
public:
    static RefPtr<IntDictionary> create() { return makeRef<IntDictionary>(); }
};

}  // namespace eng

#include "engine/base/Value.h"

namespace eng {
template <class Key>
const std::string& BasicDictionary<Key>::valueForKey(const Key& key) const {
    static const std::string empty;
    auto* text = dynamic_cast<String*>(objectForKey(key));
    return text ? text->getString() : empty;
}
}  // namespace eng
