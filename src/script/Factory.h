#pragma once
// The factory of script objects: one table from type words to constructors, and one from
// parameter kinds to the constructors of the objects that can be made on the fly. A row
// whose constructor is still null names a type that does not exist yet: asking for it is a
// fatal error naming the type.

#include <memory>

#include "script/TypeParam.h"

class wDemoObject;
class wDemoParam;

using wObjectConstructor = std::unique_ptr<wDemoObject> (*)();
using wParamConstructor = std::unique_ptr<wDemoParam> (*)();

struct wFactoryRow {
    const char* typeWord;
    wObjectConstructor make;  // nullptr: not available yet
};

// The rows in the order they are tried.
const wFactoryRow* FactoryRows();
int FactoryRowCount();

// The row whose type word is a case-insensitive prefix of type (the first such row), or
// nullptr.
const wFactoryRow* FindFactoryRow(const char* type);

// Constructor of an empty object of a parameter kind for objects made on the fly, or
// nullptr when the kind cannot be made that way. notYet is set when the kind can be made
// but its object type does not exist yet.
wParamConstructor ParamConstructor(TypeParam type, bool& notYet);

// A constructor for the tables: Construct<wNumberObject>.
template <class T>
std::unique_ptr<wDemoObject> Construct() {
    return std::make_unique<T>();
}
template <class T>
std::unique_ptr<wDemoParam> ConstructParam() {
    return std::make_unique<T>();
}
