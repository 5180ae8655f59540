// Reading the script text: lines, part lines, object lines, parameters and events.
#include <cstring>
#include <string>

#include "script/DemoObject.h"
#include "script/DemoScript.h"
#include "script/LoadingScreen.h"
#include "script/ScriptLocation.h"
#include "script/ScriptText.h"
#include "shell/FileBuf.h"

namespace {

// Clears the error location however loading ends (a fatal error caught in-process
// unwinds through here).
struct wLocationScope {
    ~wLocationScope() { ClearScriptLocation(); }
};

// The lines of a buffer: a line ends at a line feed, carriage returns are dropped wherever
// they stand, and the last line ends at the end of the data.
class wLineSplitter {
public:
    wLineSplitter(const unsigned char* data, int size) : data_(data), size_(size) {}

    static int CountLines(const unsigned char* data, int size) {
        if (size <= 0) return 0;
        int n = 0;
        for (int i = 0; i < size; ++i) n += data[i] == '\n';
        return n + (data[size - 1] != '\n');
    }

    // Copies the next line into out (zero-terminated). False at the end of the data;
    // a line of more than wDemoScript::kMaxLine characters is a fatal error.
    bool Next(char (&out)[wDemoScript::kMaxLine + 1]) {
        if (pos_ >= size_) return false;
        int n = 0;
        while (pos_ < size_ && data_[pos_] != '\n') {
            char c = static_cast<char>(data_[pos_++]);
            if (c == '\r') continue;
            if (n == wDemoScript::kMaxLine) ScriptError("ligne trop longue (plus de 1023 caracteres)");
            out[n++] = c;
        }
        if (pos_ < size_) ++pos_;  // the line feed
        out[n] = 0;
        return true;
    }

private:
    const unsigned char* data_;
    int size_;
    int pos_ = 0;
};

}  // namespace

void wDemoScript::Load(const char* file) {
    wFileBuf buf;
    buf.Load(file);
    if (!buf.GetData() || buf.GetSize() <= 0) Error(file, "Fichier script inaccessible");
    // A script that stops early still plays what was read.
    (void)Load(buf, file);
}

bool wDemoScript::Load(wFileBuf& buf, const char* name) {
    const unsigned char* data = buf.GetData();
    const int size = data ? buf.GetSize() : 0;
    const int lineCount = wLineSplitter::CountLines(data, size);
    buf.SetReadPosition(0);

    wLoadingScreen screen(lineCount);
    SetCurrentScript(this);
    wLocationScope scope;
    wLineSplitter lines(data, size);
    char line[kMaxLine + 1];
    for (int i = 1; i <= lineCount; ++i) {
        SetScriptLocation(name, i);
        screen.Progress(i);
        lines.Next(line);
        if (ReadLine(line) == LineResult::Stop) return false;
    }
    return true;
}

wDemoScript::LineResult wDemoScript::ReadLine(char* line) {
    char* p = line;
    SkipBlanks(p);
    if (StartsWithNoCase(p, "partie(")) {
        p += 7;
        std::unique_ptr<wDemoEvent> start;
        ReadEvent(p, start);
        AddPart(std::move(start));
        // "partie(posrow(P;R))": the character after the event is the closing ')' and the
        // rest is ignored; an object declaration may follow the event directly.
        if (*p == '[') return ReadObjectLine(p);
        return LineResult::Read;
    }
    if (*p == '[') return ReadObjectLine(p);
    return LineResult::Read;  // every other line is a comment
}

wDemoScript::LineResult wDemoScript::ReadObjectLine(char* p) {
    if (parts_.empty()) ScriptError("objet declare avant la premiere partie (partie(posrow(P;R)) attendu)");
    ++p;  // '['
    SkipBlanks(p);
    std::unique_ptr<wDemoEvent> start, end;
    ReadEvent(p, start);
    SkipBlanks(p);
    if (*p != '|') return LineResult::Stop;
    ++p;
    SkipBlanks(p);
    ReadEvent(p, end);
    SkipBlanks(p);
    if (*p != ']') return LineResult::Stop;
    ++p;
    SkipBlanks(p);
    std::string type, name;
    ReadWord(p, type, "type d'objet");
    SkipBlanks(p);
    ReadWord(p, name, "nom d'objet");
    SkipBlanks(p);
    if (*p != '{') return LineResult::Stop;
    ++p;
    SkipBlanks(p);

    wListParam list(wListParam::kCapacity);
    ReadParam(p, list);
    SkipBlanks(p);
    while (*p == ',') {
        ++p;
        SkipBlanks(p);
        ReadParam(p, list);
        SkipBlanks(p);
    }
    if (*p != '}') ScriptError("accolade ou virgule attendue");

    partie* part = parts_.back().get();
    wDemoObject* object = MakeDemoObject(type.c_str(), name.c_str(), list, std::move(start), std::move(end));
    part->PushBack(object);
    return LineResult::Read;
}

void wDemoScript::ReadWord(char*& p, std::string& word, const char* what) {
    size_t n = WordLength(p);
    if (n > static_cast<size_t>(kMaxWord)) {
        ScriptError(std::string(what) + " trop long (plus de 499 caracteres)");
    }
    word.assign(p, n);
    p += n;
}

bool wDemoScript::ReadParam(char*& line, wListParam& list) {
    char*& p = line;
    if (*p == '}') return true;
    std::string name;
    ReadWord(p, name, "nom de parametre");
    SkipBlanks(p);
    if (*p != '=') ScriptError("egale");
    ++p;
    SkipBlanks(p);
    char* value = p;
    while (*p && *p != ',' && *p != '}') ++p;
    if (p - value > kMaxValue) ScriptError("valeur du parametre " + name + " trop longue (plus de 499 caracteres)");
    if (list.Count() >= list.Capacity()) ScriptError("trop de parametres (plus de 100)");
    list.Add(name, std::string_view(value, static_cast<size_t>(p - value)));
    return true;
}

bool wDemoScript::ReadEvent(char*& line, std::unique_ptr<wDemoEvent>& event) {
    if (StartsWithNoCase(line, "zik(")) ScriptError("type d'event zik non reconnu");
    if (StartsWithNoCase(line, "posrow(")) {
        const char* p = line + 7;
        float value = -1.0f;
        if (const char* fault = ParsePosRowFields(p, value)) ScriptError(fault);
        event = std::make_unique<wPosRawEvent>(value);
        line += p - line;
        return true;
    }
    if (StartsWithNoCase(line, "time(")) ScriptError("type d'event zik non reconnu");
    ScriptError("Evenement non trouv\xe9", "script error");
}
