#pragma once
// A component of the editor's interface: something in the up panel that the mouse can
// click and that then sends a message. The skin describes each one in a file of its own.

#include <string>

#include "editor/EditorComponentMessage.h"

class wSurface32;

class wInterfaceComponent {
public:
    virtual ~wInterfaceComponent() = default;

    // Reads the component's description file (a skin file name, '|' for the data path).
    // Missing files, pictures and required keys are fatal errors naming them.
    virtual void Init(const char* file) = 0;
    // One frame with the mouse at (x, y) in dest's pixels and the state of its left button
    // (0 up, 1 down): draws the component onto dest and answers whether it sends its
    // message this frame.
    virtual bool Run(wSurface32* dest, int x, int y, int button) = 0;

    std::string messageName;        // the command sent, e.g. "MODE_EDIT"
    unsigned char enabled = 1;      // 0: not drawn and sends nothing
    int px = 0, py = 0;             // top-left corner in the panel
    int width = 0, height = 0;
    std::string type = "wGraphicInterfaceComponent";
    wEditorComponentMessage message;  // what the queue receives
};
