#include "script/ListParam.h"

#include "script/DemoObject.h"
#include "script/DemoScript.h"
#include "script/Factory.h"
#include "script/ScriptLocation.h"
#include "script/ScriptText.h"

void wListParam::Add(std::string_view name, std::string_view value) {
    if (Count() >= capacity_) ScriptError("trop de parametres");
    names_.emplace_back(name);
    values_.emplace_back(value);
}

int wListParam::Find(const char* name) const {
    for (int i = 0; i < Count(); ++i) {
        if (EqualsNoCase(names_[static_cast<size_t>(i)], name)) return i;
    }
    return -1;
}

const char* wListParam::GetValue(const char* name) const {
    int i = Find(name);
    return i < 0 ? nullptr : values_[static_cast<size_t>(i)].c_str();
}

wDemoParam* wListParam::Get(TypeParam type, const char* c) {
    int i = Find(c);
    if (i < 0) ScriptError(c, "Le param\xe8tre manque");
    // A copy: making an object on the fly must not depend on this list staying put.
    return Resolve(type, c, values_[static_cast<size_t>(i)]);
}

wDemoParam* wListParam::GetOptional(TypeParam type, const char* c) {
    int i = Find(c);
    if (i < 0) return nullptr;
    return Resolve(type, c, values_[static_cast<size_t>(i)]);
}

namespace {
wDemoParam* CheckKind(wDemoParam* found, TypeParam type, const std::string& value) {
    if (found->GetType() != type) ScriptError(value, "L'objet n'est pas du bon type");
    return found;
}
}  // namespace

wDemoParam* wListParam::Resolve(TypeParam type, const char* c, const std::string& value) {
    partie* part = GetCurrentPart();
    wDemoScript* script = GetCurrentScript();
    if (!part || !script) ScriptError(std::string(c) + ": parametre demande hors du chargement du script");
    // Object names are words and never end with a blank, so the blanks a value keeps at its
    // end ("x = speed }") are left out of the name it is looked up by.
    std::string_view name(value);
    while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
    if (wDemoParam* found = part->FindParam(std::string(name))) return CheckKind(found, type, value);

    // Nothing of that name: make the object from the value, named after the asking object,
    // over the same window, and put it at the head of the part so it runs before its user.
    wDemoObject* asking = GetCurrentObject();
    if (!asking || !asking->debut || !asking->fin) {
        ScriptError(std::string(c) + ": parametre demande hors de l'initialisation d'un objet");
    }
    std::unique_ptr<wDemoParam> made = CreateParam(type);
    made->InitDemoObject(eventFactory(*asking->debut), eventFactory(*asking->fin), asking->name + c);
    wListParam single;
    single.Add("val", value);
    made->Init(single);
    wDemoParam* param = made.get();
    part->PushFront(script->Adopt(std::move(made)));
    return CheckKind(param, type, value);
}

std::unique_ptr<wDemoParam> wListParam::CreateParam(TypeParam type) {
    bool notYet = false;
    wParamConstructor make = ParamConstructor(type, notYet);
    if (notYet) {
        ScriptError("type de parametre " + std::to_string(static_cast<int>(type)) + " pas encore disponible",
                    "cr\xe9" "ation du parametre failed");
    }
    if (!make) ScriptError("cr\xe9" "ation du parametre failed");
    return make();
}
