/*
 * Reads a Bezier path from colon-separated text lines into nodes_ and evaluates it at a time.
 * Loading appends nodes in file order and stops at a "Kalo" line. Evaluation clamps to the end
 * anchors and otherwise finds the first pair of nodes whose times bracket the time.
 */
#include "script/SplineBezier.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/Error.h"
#include "shell/FileBuf.h"

namespace {

constexpr int kLineCap = 1024;

// The text of one ':'-ended field starting at p; false when the line has no more ':'.
bool NextField(const char*& p, std::string& field) {
    const char* colon = std::strchr(p, ':');
    if (!colon) return false;
    field.assign(p, colon);
    p = colon + 1;
    return true;
}

// Whole number converted like atoi, clamped to the int range instead of overflowing.
int ToInt(const std::string& s) {
    // Out-of-range text saturates instead of overflowing the int.
    const long v = std::strtol(s.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

void wSplineBezier::Load(const char* file) {
    wFileBuf buf;
    buf.Load(file);
    LoadSplineBezier(buf, file);
}

void wSplineBezier::LoadSplineBezier(wFileBuf& dat, const char* file) {
    if (!dat.IsInitialised()) FileError(file, "wFileBuf mal initialis\xe9");
    char line[kLineCap];
    bool tooLong = false;
    while (dat.ReadLine(line, kLineCap, &tooLong)) {
        // A shortened line would split a node, so it is a fatal error.
        if (tooLong) FileError(file, "fichier bezier: ligne trop longue");
        if (std::strncmp(line, "Kalo", 4) == 0) break;
        // "SC" lines are skipped, whatever follows on them.
        if (std::strncmp(line, "SC", 2) == 0 || line[0] == ';' || line[0] == 0) continue;

        std::string f[7];
        const char* p = line;
        // All seven fields must each end with ':'; any text after the seventh is ignored.
        for (std::string& field : f) {
            if (!NextField(p, field)) FileError(file, "fichier bezier: noeud incomplet");
        }
        Node n;
        n.time = std::strtof(f[0].c_str(), nullptr);
        n.x = static_cast<float>(ToInt(f[1]));
        n.y = static_cast<float>(ToInt(f[2]));
        n.outx = static_cast<float>(ToInt(f[3]));
        n.outy = static_cast<float>(ToInt(f[4]));
        n.inx = static_cast<float>(ToInt(f[5]));
        n.iny = static_cast<float>(ToInt(f[6]));
        // A control on its anchor would flatten the curve there; it is moved off it.
        if (n.outx == n.x && n.outy == n.y) {
            n.outx = n.x + 5.0f;
            n.outy = n.y + 5.0f;
        }
        if (n.inx == n.x && n.iny == n.y) {
            n.inx = n.x + 5.0f;
            n.iny = n.y + 5.0f;
        }
        nodes_.push_back(n);
    }
}

WVector2D wSplineBezier::CalculSplineBezier(float time) const {
    if (nodes_.empty()) return {};
    const Node& first = nodes_.front();
    const Node& last = nodes_.back();
    // Tested before the first node, so a single node always gives its anchor.
    if (time >= last.time) return {last.x, last.y};
    if (time < first.time) return {first.x, first.y};
    for (size_t i = 0; i + 1 < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        const Node& m = nodes_[i + 1];
        if (n.time <= time && time < m.time) {
            // u runs 0 to 1 across the piece. The weights are the cubic Bernstein ones: at u = 0.5
            // they are 1/8, 3/8, 3/8 and 1/8.
            const float u = (time - n.time) / (m.time - n.time);
            const float v = 1.0f - u;
            const float w0 = v * v * v, w1 = 3.0f * u * v * v, w2 = 3.0f * u * u * v, w3 = u * u * u;
            return {w0 * n.x + w1 * n.outx + w2 * m.inx + w3 * m.x,
                    w0 * n.y + w1 * n.outy + w2 * m.iny + w3 * m.y};
        }
    }
    return {last.x, last.y};
}
