#pragma once
// The live reload of --watch: the production's files that were read from the disk (the
// script, spline files, pictures, fonts, meshes: everything read through the file buffers,
// archive entries excepted) are watched, and when one of them changes the script is loaded
// again, apart from the one playing, under a fatal trap. A script that loads whole takes
// the place of the playing one; one that fails (a script error, a missing picture) is
// thrown away, the playing one goes on, and the failure's text is kept for the screen.
// Files looked for and missing are watched too, so that making the missing picture brings
// the next reload.
//
// When to check is the caller's choice (the player checks once a second).

#include <memory>
#include <string>
#include <vector>

#include "shell/DiskFileLog.h"

class wDemoScript;

class wLiveReload {
public:
    // Watches these files, as they stood when read.
    void Watch(const std::vector<wDiskFileRead>& files);
    // The first watched file whose stamp differs from the disk's now, or "" when none.
    std::string Changed() const;
    // Stamps a watched file anew (the program wrote it itself, as the editor's saves).
    void Refresh(const std::string& path);

    // Loads the script named name into a new script. On success the new script is
    // exchanged with live and the old contents are handed back in retired, for the caller
    // to drop once nothing points into them any more (the editor's spline list); the
    // result is true. On failure live is as it was, retired is empty, Failure() holds the
    // fatal error's text, and the result is false. Either way the files of this attempt
    // are watched from now on (after a failure, with those of earlier loads it did not
    // reach, which the playing production still uses). The loading
    // picture is not shown.
    bool Reload(wDemoScript& live, const char* name, std::unique_ptr<wDemoScript>& retired);

    const std::string& Failure() const { return failure_; }
    const std::vector<wDiskFileRead>& Files() const { return files_; }

private:
    std::vector<wDiskFileRead> files_;
    std::string failure_;
};
