// Match names of the atom effects, as their entry points report them.
#pragma once

namespace CircleAtom {
const char* getPluginName();
}

namespace RepeaterAtom {
const char* getPluginName();
}

namespace TransformAtom {
const char* getPluginName();
}
