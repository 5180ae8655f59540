#pragma once
// Keyed splines of one, two and nine components: values given at a few times (keys), with
// cubic pieces between them. A key's type chooses its piece: 1 holds the key's value up to
// the next key, anything else is a cubic Hermite piece. The nine components of a motion
// spline are rotation x, y, z, translation x, y, z and scale x, y, z.
//
// Keys are read from and saved to text spline files (SplineFile.cpp); the editor moves the
// cursor with FindKey, inserts and deletes keys, and recomputes the pieces with PreCalc.

#include <string>
#include <vector>

class wFileBuf;

// Key type: kSTypeConstant holds the value; every other value is smooth.
using wSType = int;
inline constexpr wSType kSTypeConstant = 1;
inline constexpr wSType kSTypeSmooth = 0;

// One component of a key: its value and the cubic of the piece that starts at the key,
// value(u) = ((a*u + b)*u + c)*u + d with u from 0 at this key to 1 at the next.
struct wSKeyValue {
    float value = 0.0f;
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;

    // Coefficients of the piece from (time, value) to (timeapres, valueapres), with the
    // tangents taken from the keys before (timeavant) and after next (timeapres2). A
    // missing neighbour is passed with its time equal to time; with no next key, or for a
    // constant key, the piece is the constant value.
    void PreCalc(wSType type, float time, float valueavant, float timeavant, float valueapres,
                 float timeapres, float valueapres2, float timeapres2);

    float Eval(float u) const { return ((a * u + b) * u + c) * u + d; }
};

// A key of D components.
template <int D>
struct wSKey {
    wSType type = 0;
    wSKeyValue v[D];
    float time = 0.0f;          // in rows
    float invduration = 1.0f;   // 1 / (next key's time - time); 1 for the last key
    float extra[3] = {0, 0, 0}; // kept with the key in its file; nothing else reads them
};

// What every keyed spline has, whatever its number of components. Evaluation needs the
// keys, so it lives in wKeyedSpline<D>; the file reader and writer and the editor work
// through the virtual key accessors here.
class wSpline {
public:
    virtual ~wSpline() = default;

    // Number of components of the class (1, 2 or 9).
    virtual int Components() const = 0;
    virtual int KeyCount() const = 0;
    // Sets one component's value of key index; a component beyond Components() is the
    // fatal error "index spline1d trash".
    virtual void SetKeyValue(int index, int component, float value) = 0;
    virtual float KeyValue(int index, int component) const = 0;
    virtual float KeyTime(int index) const = 0;
    virtual wSType KeyType(int index) const = 0;
    virtual const float* KeyExtra(int index) const = 0;
    // Removes every key; AppendKey adds them back one by one (the file reader).
    virtual void ClearKeys() = 0;
    virtual void AppendKey(float time, const float extra[3], wSType type) = 0;

    // Recomputes every piece; the cursor goes back to 0.
    virtual void PreCalc() = 0;
    // Moves the cursor to the key whose piece holds currenttime, as the caller set it (no
    // wrapping) and answers it; -1 for a spline without keys. Before the first key it is
    // the fatal error "annot set spline::currenttime before the first key".
    virtual int FindKey() = 0;
    // Removes the key at the cursor and recomputes the pieces; nothing without keys.
    virtual void DeleteKey() = 0;
    // Inserts a key at time t made from the spline's values at t, after the last key not
    // after t; nothing when that key's time is t. A new last key beyond the period raises
    // the period to t. The pieces are recomputed.
    virtual void InsertKey(float t) = 0;

    // Reads a spline file (header, count, loop, period, keys) and computes the pieces.
    void Load(const char* file);
    // The same from a loaded buffer; file names the spline (errors, saving).
    void LoadFrom(wFileBuf& buf, const char* file);
    // Writes the spline to its file on disk, beside the old file first and then in its
    // place, so that an interrupted save never leaves a half-written file.
    void Save() const;

    int dimension = 0;     // 1, 2 or 9, from the file header; chooses the header when saving
    std::string filename;  // read from and saved to
    int loop = 0;          // 1: time wraps around period
    float period = 0.0f;   // end time, in rows
    float invperiod = 0.0f;
    int cursor = 0;        // key whose piece holds the current time
    float currenttime = 0.0f;

protected:
    // Wraps t into the period when the spline loops.
    float Wrap(float t) const;
};

template <int D>
class wKeyedSpline : public wSpline {
public:
    static constexpr int kComponents = D;

    int Components() const override { return D; }
    int KeyCount() const override { return static_cast<int>(keys.size()); }
    void SetKeyValue(int index, int component, float value) override;
    float KeyValue(int index, int component) const override;
    float KeyTime(int index) const override { return keys[static_cast<size_t>(index)].time; }
    wSType KeyType(int index) const override { return keys[static_cast<size_t>(index)].type; }
    const float* KeyExtra(int index) const override { return keys[static_cast<size_t>(index)].extra; }
    void ClearKeys() override { keys.clear(); }
    void AppendKey(float time, const float extra[3], wSType type) override;

    void PreCalc() override;
    int FindKey() override;
    void DeleteKey() override;
    void InsertKey(float t) override;

    // The value of every component at time t (wrapped when the spline loops; t is then the
    // current time). A spline without keys gives 0 for every component.
    void Evaluate(float t, float out[D]);

    std::vector<wSKey<D>> keys;  // sorted by time

private:
    // Moves the cursor to the piece that holds t (t at or after the first key).
    void MoveCursor(float t);
};

using wSpline1d = wKeyedSpline<1>;  // "spline(" numbers
using wSpline2d = wKeyedSpline<2>;  // "Spline2d" objects
using wSpline3d = wKeyedSpline<9>;  // "Mvt" objects

extern template class wKeyedSpline<1>;
extern template class wKeyedSpline<2>;
extern template class wKeyedSpline<9>;
