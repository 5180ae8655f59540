#pragma once
// Configuration files of key lines and value lines ("quillmarsh.ini", the editor's skin).
//
// Each line ends at a line feed (or the end of the data); carriage returns are dropped; a
// line holds at most 1023 bytes (a longer one is a fatal error naming the file and line).
// A line starting with '[' counts as a key line, one starting with ';' as a comment. The
// table has one slot per key line. It is filled from the top: comments are skipped where a
// key is expected; any other line is the key of the next slot and the very next line,
// whatever it holds, its value. Nothing is trimmed. A value line starting with '[' is also
// counted as a key line, so the table can have more slots than pairs: those stay empty
// and never match a look-up.

#include <string>
#include <vector>

class wFileBuf;

class wIniFile {
public:
    static constexpr int kMaxLine = 1023;  // bytes in one line, carriage returns left out

    // Reads the file through the data archive or from the disk and fills the table.
    // Returns 0.
    int LoadFromFile(const char* file);
    // The same from a file already in memory; name is used in error messages.
    int LoadFromBuffer(wFileBuf& buf, const char* name);
    // Reads the file and returns the number of key lines (the comment lines are counted
    // as well, see GetCommentCount).
    int CountIniObjects(const char* file);

    // Value of the first entry whose key equals key byte for byte, or null. The text
    // belongs to the table.
    const char* GetString(const char* key) const;
    // The same value read as a decimal number (leading blanks, sign, digits, point,
    // exponent; the first unusable character ends it; no digits give 0); 0 when missing.
    float GetNumber(const char* key) const;

    const std::string& GetFileName() const { return fileName_; }
    int GetKeyCount() const { return keyCount_; }
    int GetCommentCount() const { return commentCount_; }

private:
    struct Entry {
        int index = 0;
        bool filled = false;  // an empty slot never matches
        std::string key;
        std::string value;
    };

    void Count(wFileBuf& buf, const std::string& name);
    void Fill(wFileBuf& buf);

    std::string fileName_;
    int keyCount_ = 0;
    int commentCount_ = 0;
    std::vector<Entry> entries_;
};

// The number conversion of GetNumber, on any text.
float IniTextToNumber(const char* text);
