#pragma once
// "Tunnel": a textured tunnel drawn into the destination picture every frame
// (effects/Tunnel.h). Parameters:
//   Texture        a Surface32, read as 256 x 256 (wrapping around the tunnel and along it)
//   TailleGrid     Number, cell size of the ray grid: 8, anything else means 16; read once,
//                  at Init
//   Fov            Number, field of view: Fov / 128 is the zoom (128 is 1), clamped into
//                  32 .. 256
//   anglex, angley, anglez
//                  Numbers, the camera's turn in 1/256 of a turn (anglez turns about the
//                  tunnel's axis)
//   translationz   Number, the camera's place along the axis (the texture repeats every
//                  426.7 units; points 2000 units ahead are black)
//
// The texture must be at least 256 x 256 and the destination at least 512 x 256: a picture
// known to be smaller at load time is a fatal error naming the object; one found smaller
// while running (a window) draws nothing on that frame.

#include "effects/Tunnel.h"
#include "script/DemoObject.h"

class wNumberObject;
class wSurface32Object;

class wTunnelEffect : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wTunnel tunnel;
    wSurface32Object* texture = nullptr;
    wNumberObject* fov = nullptr;
    wNumberObject* anglex = nullptr;
    wNumberObject* angley = nullptr;
    wNumberObject* anglez = nullptr;
    wNumberObject* translationz = nullptr;

private:
    void CheckSizes() const;
};
