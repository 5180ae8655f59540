#pragma once
// The demo script: its parts in time order, the two built-in objects "t" (the time Number
// the script writes before every object runs) and "default" (the picture of the current
// frame), the loader of the script text, and the work of one frame.
//
// One script per process: the script being loaded, the part being filled and the object
// whose Init is running are process-wide, so that parameter lookups can find them.

#include <memory>
#include <string>
#include <vector>

#include "script/DemoEvent.h"
#include "script/ListParam.h"
#include "script/Partie.h"

class wDemoObject;
class wNumberObject;
class wSurface32Object;
class wEditorSpline;
class wFileBuf;
class wSurface32;

class wDemoScript {
public:
    // Limits of the script text, in characters.
    static constexpr int kMaxLine = 1023;
    static constexpr int kMaxWord = 499;   // type, object name, parameter name
    static constexpr int kMaxValue = 499;  // parameter value

    // Makes the built-in objects and an empty part list; becomes the current script.
    wDemoScript();
    ~wDemoScript();
    wDemoScript(const wDemoScript&) = delete;
    wDemoScript& operator=(const wDemoScript&) = delete;

    // Loads and parses the named file (archive or disk). A script that stops early at a
    // malformed object line still plays what was read.
    void Load(const char* file);
    // Parses a loaded buffer; name is the script's name in error messages. True when the
    // whole buffer was read, false when reading stopped at a malformed object line.
    bool Load(wFileBuf& buf, const char* name = "script");

    // Reads one parameter at line and moves past it. Always true (faults are fatal).
    bool ReadParam(char*& line, wListParam& list);
    // Reads one event at line into event and moves past its ')'. Always true.
    bool ReadEvent(char*& line, std::unique_ptr<wDemoEvent>& event);

    // Makes the object of the first factory row whose type word begins type
    // (case-insensitively), makes it current, gives it its window and name and runs its
    // Init with list. The script owns the object; the caller lists it in a part.
    wDemoObject* MakeDemoObject(const char* type, const char* name, wListParam& list,
                                std::unique_ptr<wDemoEvent> debut, std::unique_ptr<wDemoEvent> fin);

    // One frame at music position time (rows): part changes, "t" and "default", and the
    // current part's objects. dest is the frame picture.
    void Run(wSurface32* dest, float time);

    // Makes the script play on from music position posrow as a run from the start would
    // have reached it: the part that plays at posrow (PartIndexAt) becomes current from its
    // start position (PartStart, 0 for the first part), the start events of that part and
    // of those before it count as fired and those after it as not, and every Number switch
    // is re-armed with its Event (a Number whose event lies at or before the position it
    // next runs at switches in that run). Used to start anywhere, to loop a section, after
    // a reload and when the editor moves its position; jumps go backward as well as
    // forward.
    //
    // Nothing else is reset. What objects carry from frame to frame stays as it is: the
    // particle systems' particles and clocks, the voxel camera's previous position (its
    // heading), the one-call-late value of Numbers read from a spline file, the last value
    // of every Number whose window is closed (others still read it), the process-wide
    // random generator of "rnd" and Trash, and the pixels of every picture that is not
    // redrawn whole each frame (the frame itself, which tirelum, RadialBlur, Layer and Texte
    // draw onto, and the old1..old3 pictures of Layer mode 12).
    void Seek(float posrow);

    // Exchanges everything the two scripts hold (parts, objects, built-ins, the current
    // part); this one becomes the current script. The live reload loads a new script apart
    // and exchanges it with the playing one only once it has loaded whole.
    void Swap(wDemoScript& other);

    // The editable splines of the parameter objects of the part that plays at posrow
    // (PartIndexAt) whose window holds posrow, appended to Objects. Windows count the rows
    // since the part's start (PartStart), as the part loop runs them; each entry's start
    // time is the music position where the object's time is 0.
    void ScanObjects(std::vector<std::unique_ptr<wEditorSpline>>& Objects, float posrow);
    // The part that plays at music position posrow when the script has run there from the
    // start: parts follow one another in script order, each from its start position, so
    // this is the last of the leading run of parts whose start positions are at or before
    // posrow (the first part holds everything before the second's start; a part whose
    // start comes before an earlier part's is reached only after that one).
    int PartIndexAt(float posrow) const;
    // The music position where part index starts: its start event's value, 0 for the
    // first part (which starts on the first frame), and never before the start of the
    // part in front of it.
    float PartStart(int index) const;

    // Takes ownership of an object made while loading (declared or made on the fly).
    wDemoObject* Adopt(std::unique_ptr<wDemoObject> object);
    // Makes a new part with the start event; it is appended and becomes the current part.
    partie* AddPart(std::unique_ptr<wDemoEvent> start);

    const std::vector<std::unique_ptr<partie>>& Parts() const { return parts_; }
    partie* CurrentPart() const { return currentPart_; }
    int CurrentPartIndex() const { return currentIndex_; }
    bool Commence() const { return commence_; }
    wNumberObject* T() const { return t_.get(); }
    wSurface32Object* Default() const { return default_.get(); }

private:
    enum class LineResult { Read, Stop };
    LineResult ReadLine(char* line);
    LineResult ReadObjectLine(char* line);
    void ReadWord(char*& p, std::string& word, const char* what);

    std::unique_ptr<wNumberObject> t_;
    std::unique_ptr<wSurface32Object> default_;
    std::vector<std::unique_ptr<partie>> parts_;
    std::vector<std::unique_ptr<wDemoObject>> objects_;  // every object of every part
    partie* currentPart_ = nullptr;
    int currentIndex_ = -1;  // index of the current part in parts_ (the current cell)
    bool commence_ = false;
};

// Process-wide state of the script being loaded and run.
wDemoScript* GetCurrentScript();
partie* GetCurrentPart();
wDemoObject* GetCurrentObject();
void SetCurrentScript(wDemoScript* script);
void SetCurrentPart(partie* part);
void SetCurrentObject(wDemoObject* object);
