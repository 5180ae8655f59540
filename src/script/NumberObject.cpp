#include "script/NumberObject.h"

#include <string>

#include "script/ListParam.h"
#include "script/ScriptLocation.h"
#include "script/ScriptText.h"

void wNumberObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.GetValue("val");
    if (!val) ScriptError("valeur du parametre non specifie");
    // The constant is the leading word of the value, so "-2" gives 0.
    std::string word(val, WordLength(val));
    SetConstant(static_cast<float>(ToDoubleLikeAtof(word.c_str())));
}

void wNumberObject::Run() { value = constant_; }

void wNumberObject::SetConstant(float v) {
    constant_ = v;
    value = v;
}
