#pragma once
// The Object3d types of the procedural objects and of the metaballs: each maker reads its
// type's Numbers (each run once, its value copied into the node; the ints truncated) and
// the object's "r0", and makes the node.
//
//   "Sph"          c1 .. c6, init, stop, bevel
//   "Plaque"       typecoeff (optional, 0), dir, nbx, Nby, posx, posy, posz, t1, t2, bevel
//   "_Sphere"      taillex, tailley, taillez, posx, posy, posz, nbh, rayon, validemorph
//   "__Spherebis"  as "_Sphere", plus nbobj, ecart
//   "Cube"         taillex, tailley, taillez, posx, posy, posz
//   "_Cubebis"     taillex, tailley, taillez, nbobj, posx, posy, posz, ecart, validemorph
//   "Metaball"     mode (0 .. 4)
//
// validemorph: exactly 1 switches morphing on and requires the Mvt "Morph", whose nine
// values the Object3d copies into the node every frame (only the sphere changes with
// them). A "dir" outside 0 .. 5 or a "mode" outside 0 .. 4 is a fatal error naming the
// object.

#include <memory>

class w3dObject;
class wListParam;
class wObject3d;

std::unique_ptr<w3dObject> MakeSphNode(wObject3d& object, wListParam& list);
std::unique_ptr<w3dObject> MakePlaqueNode(wObject3d& object, wListParam& list);
std::unique_ptr<w3dObject> MakeSphereNode(wObject3d& object, wListParam& list);
std::unique_ptr<w3dObject> MakeSpherebisNode(wObject3d& object, wListParam& list);
std::unique_ptr<w3dObject> MakeCubeNode(wObject3d& object, wListParam& list);
std::unique_ptr<w3dObject> MakeCubebisNode(wObject3d& object, wListParam& list);
std::unique_ptr<w3dObject> MakeMetaballNode(wObject3d& object, wListParam& list);
