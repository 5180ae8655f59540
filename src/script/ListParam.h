#pragma once
// The (name, value text) pairs of one object declaration, and the lookup of parameter
// objects by name and kind. A lookup runs only while the script loads, inside some object's
// Init: it searches the objects of the part being loaded, and when the value names none it
// makes the parameter object on the fly from the value.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/TypeParam.h"

class wDemoParam;

class wListParam {
public:
    // Room of every list the system makes (and the most parameters of one object).
    static constexpr int kCapacity = 100;

    explicit wListParam(int capacity = kCapacity) : capacity_(capacity) {}

    // Appends copies of name and value. Adding past the capacity is a fatal error.
    void Add(std::string_view name, std::string_view value);

    int Count() const { return static_cast<int>(names_.size()); }
    int Capacity() const { return capacity_; }
    const std::string& Name(int i) const { return names_[static_cast<size_t>(i)]; }
    const std::string& Value(int i) const { return values_[static_cast<size_t>(i)]; }

    // The value of the first pair named name (case-insensitively), or nullptr.
    const char* GetValue(const char* name) const;

    // The parameter object named by the value of parameter c, of kind type. The parameter
    // is required: when no pair is named c, fatal "Le paramètre manque". When the value
    // names no parameter object of the current part, one is made on the fly.
    wDemoParam* Get(TypeParam type, const char* c);
    // Like Get, but nullptr (and no report) when no pair is named c.
    wDemoParam* GetOptional(TypeParam type, const char* c);

    // Get / GetOptional cast to the class of the kind, e.g.
    // list.GetAs<wNumberObject>(TypeParamNumber, "x"). The kind check makes the cast safe.
    template <class T>
    T* GetAs(TypeParam type, const char* c) {
        return static_cast<T*>(Get(type, c));
    }
    template <class T>
    T* GetOptionalAs(TypeParam type, const char* c) {
        return static_cast<T*>(GetOptional(type, c));
    }

    // An empty parameter object of the given kind (Color, Number, Spline2d, Surface32,
    // Surface8, Grille, text, Event); any other kind is fatal "création du parametre failed".
    static std::unique_ptr<wDemoParam> CreateParam(TypeParam type);

private:
    int Find(const char* name) const;
    wDemoParam* Resolve(TypeParam type, const char* c, const std::string& value);

    int capacity_;
    std::vector<std::string> names_;
    std::vector<std::string> values_;
};
