#include "engine/event/NotificationCenter.h"

#include <algorithm>

namespace eng {

NotificationCenter* NotificationCenter::getInstance() {
    // Never destroyed: objects held in other process-wide slots remove their observations
    // from their destructors, which may run after this function's statics at exit.
    static NotificationCenter* center = new NotificationCenter();
    return center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Handler handler,
                                     Ref* filter) {
    auto observation = std::make_shared<Observation>();
    observation->target = target;
    observation->name = name;
    observation->handler = std::move(handler);
    observation->filter = filter;
    observations_.push_back(std::move(observation));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& o : observations_)
        if (o->target == target && o->name == name) o->removed = true;
    compactIfIdle();
}

void NotificationCenter::removeAllObservers(const void* target) {
    for (auto& o : observations_)
        if (o->target == target) o->removed = true;
    compactIfIdle();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Snapshot so that handlers may add or remove observations (or post again) while this
    // post is delivered; the shared pointers keep each handler alive while it runs.
    std::vector<std::shared_ptr<Observation>> snapshot;
    for (auto& o : observations_)
        if (!o->removed && o->name == name && (!o->filter || o->filter == object))
            snapshot.push_back(o);
    // The posted object must outlive delivery even if a handler drops its last owner.
    RefPtr<Ref> keep(object);
    ++postDepth_;
    for (auto& o : snapshot)
        if (!o->removed) o->handler(object);
    --postDepth_;
    compactIfIdle();
}

size_t NotificationCenter::observerCount() const {
    return static_cast<size_t>(std::count_if(observations_.begin(), observations_.end(),
                                             [](const auto& o) { return !o->removed; }));
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(
        std::count_if(observations_.begin(), observations_.end(),
                      [&](const auto& o) { return !o->removed && o->name == name; }));
}

void NotificationCenter::compactIfIdle() {
    if (postDepth_ > 0) return;
    observations_.erase(std::remove_if(observations_.begin(), observations_.end(),
                                       [](const auto& o) { return o->removed; }),
                        observations_.end());
}

}  // namespace eng
