/*
 * Keeps the single director alive through a function-local static reference.
 */
#include "generic/app/QVDirector.h"

QVDirector* QVDirector::sharedDirector() {
    static eng::RefPtr<QVDirector> instance = eng::makeRef<QVDirector>();
    return instance.get();
}
