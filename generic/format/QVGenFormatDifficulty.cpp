#include "generic/format/QVGenFormatDifficulty.h"

#include "engine/base/Value.h"

// Builds the name table once, in a static local; a name's position is its level, so 3 gives "Easy"
// and the order must stay.
eng::Array* QVGenFormatDifficulty::getNames() {
    static const eng::RefPtr<eng::Array> names = [] {
        auto table = eng::Array::create();
        for (const char* name : {"Not available", "Ultra easy", "Very easy", "Easy", "Medium",
                                 "Medium plus", "Hard", "Very hard"})
            table->addObject(eng::String::create(name).get());
        return table;
    }();
    return names.get();
}
