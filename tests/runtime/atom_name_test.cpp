/*
 * Checks that Common::getAtomName maps element type numbers to names, and gives an empty string
 * for separator slots and for numbers outside the table.
 */
#include <gtest/gtest.h>

#include <string>

#include "Common/AtomName.h"

TEST(AtomName, NamesEveryElementTypeAndBlanksSeparators) {
    const struct {
        int type;
        const char* name;
    } cases[] = {
        {0, "OrvaneLineAtom"},          {7, "OrvaneCircleAtom"},          {10, "OrvaneLayerAtom"},
        {11, ""},                       {12, "OrvaneRepeaterAtom"},       {13, "OrvaneTransformAtom"},
        {14, ""},                       {15, "OrvaneMoleculeLocus"},      {19, "OrvaneMoleculeEmitter"},
        {20, ""},                       {22, "OrvaneMoleculeTransform"},  {23, ""},
        {26, "OrvaneMoleculeTransEffector"}, {28, "OrvaneMoleculeMap"},  {29, ""},
        {-1, ""},                       {1000, ""},
    };
    // Wrapping the result in std::string compares text, not pointers.
    for (const auto& c : cases) EXPECT_EQ(std::string(Common::getAtomName(c.type)), c.name) << c.type;
}
