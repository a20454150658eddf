// Match names of the atom effects, as their entry points report them.
#pragma once

namespace CircleAtom {
// Each returns the match name its atom effect reports. CircleAtom's returns the same constant its
// descriptor carries into runAtomCommand, so the name and the entry point agree.
const char* getPluginName();
}

namespace CrossAtom {
const char* getPluginName();
}

namespace PolygonAtom {
const char* getPluginName();
}

namespace QuadrangleAtom {
const char* getPluginName();
}

namespace RectangleAtom {
const char* getPluginName();
}

namespace RepeaterAtom {
const char* getPluginName();
}

namespace TriangleAtom {
const char* getPluginName();
}

namespace TransformAtom {
const char* getPluginName();
}

namespace LineAtom {
const char* getPluginName();
}

namespace NoiseAtom {
const char* getPluginName();
}

namespace CurveAtom {
const char* getPluginName();
}

namespace PathAtom {
const char* getPluginName();
}

namespace LayerAtom {
const char* getPluginName();
}
