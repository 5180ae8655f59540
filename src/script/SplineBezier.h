#pragma once
// A two-dimensional Bezier path, read from its own text format and evaluated at a time.
// Each node has an anchor, an outgoing control (towards the next node) and an incoming
// control (from the previous node), and a time in rows.

#include <vector>

class wFileBuf;

struct WVector2D {
    float x = 0.0f;
    float y = 0.0f;
};

class wSplineBezier {
public:
    struct Node {
        float x = 0.0f, y = 0.0f;        // anchor
        float outx = 0.0f, outy = 0.0f;  // control towards the next node
        float inx = 0.0f, iny = 0.0f;    // control from the previous node
        float time = 0.0f;
    };

    // Reads the path from a loaded buffer, appending the nodes in file order. Lines:
    //   "Kalo..."        end of the path; the rest is ignored
    //   "SC..."          four numbers, each ended by ':', not used
    //   ";..."           comment
    //   empty line       skipped
    //   anything else    a node "time:ax:ay:outx:outy:inx:iny:" (time floating, the rest
    //                    whole numbers); a control equal to its anchor becomes anchor + (5, 5)
    // A node line without its seven fields is a fatal error naming the file.
    void LoadSplineBezier(wFileBuf& dat, const char* file = "");
    // Loads the file and reads the path from it.
    void Load(const char* file);

    // The point at time: the first anchor before the first node, the last anchor from the
    // last node's time on, the cubic of the piece between two nodes otherwise. A path
    // without nodes gives (0, 0); when no piece holds the time (nodes out of time order),
    // the last anchor.
    WVector2D CalculSplineBezier(float time) const;

    const std::vector<Node>& Nodes() const { return nodes_; }

private:
    std::vector<Node> nodes_;  // in file order; the first and last nodes are the ends
};
