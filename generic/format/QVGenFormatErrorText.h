#pragma once
// The one shape of every reader's error text: "<source path>::<operation>: <item> empty".
// The source path names the record's own file pair, so a log line says which reader gave up
// and on what.
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

inline void QVGenFormatSetError(eng::RefPtr<eng::String>* error, const char* source,
                                const char* item, const char* operation = "fromXML") {
    if (error) *error = eng::String::createWithFormat("%s::%s: %s empty", source, operation, item);
}
