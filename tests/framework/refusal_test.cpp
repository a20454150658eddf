// The reason a bound records deep inside a command reaches that command's out data, and no other.
#include "orvane/plugin/refusal.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <thread>

#include "Refusals.h"
#include "orvane/plugin/entry.h"

namespace {

struct Shown {
    PF_Err err;
    std::string message;
    bool flagged;
};

// Runs body as an entry point's command and reads what it shows.
template <typename Body>
Shown command(Body body) {
    PF_OutData out{};
    const PF_Err err = Orvane::guardCommand(&out, body);
    return {err, out.return_msg, (out.out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE) != 0};
}

TEST(Refusal, TheCommandShowsTheReasonWithItsCode) {
    const Shown shown = command([] { return Orvane::refuse(PF_Err_OUT_OF_MEMORY, "Atom: more than 2 copies (N)"); });
    EXPECT_EQ(shown.err, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(shown.message, "Atom: more than 2 copies (N)");
    EXPECT_TRUE(shown.flagged);
}

TEST(Refusal, AReasonForAnotherCodeOrASwallowedRefusalIsNotShown) {
    const struct {
        const char* name;
        PF_Err returned;
    } cases[] = {{"Aborted", PF_Interrupt_CANCEL}, {"Succeeded", PF_Err_NONE}};
    for (const auto& c : cases) {
        const Shown shown = command([&] {
            Orvane::refuse(PF_Err_OUT_OF_MEMORY, "too many");
            return c.returned;
        });
        EXPECT_EQ(shown.err, c.returned) << c.name;
        EXPECT_EQ(shown.message, "") << c.name;
        EXPECT_FALSE(shown.flagged) << c.name;
    }
}

// A failed allocation, thrown or returned by a call without a reason of its own, says so; a reason recorded
// before it is not shown for it.
TEST(Refusal, AnAllocationThatFailsShowsOutOfMemory) {
    const struct {
        const char* name;
        PF_Err (*body)();
    } cases[] = {
        {"Thrown", [] () -> PF_Err { throw std::bad_alloc(); }},
        {"Returned", [] { return PF_Err(PF_Err_OUT_OF_MEMORY); }},
        {"ThrownAfterASwallowedRefusal",
         [] () -> PF_Err {
             Orvane::refuse(PF_Err_OUT_OF_MEMORY, "Atom: more than 2 copies (N)");
             throw std::bad_alloc();
         }},
    };
    for (const auto& c : cases) {
        const Shown shown = command(c.body);
        EXPECT_EQ(shown.err, PF_Err_OUT_OF_MEMORY) << c.name;
        EXPECT_EQ(shown.message, "out of memory") << c.name;
        EXPECT_TRUE(shown.flagged) << c.name;
    }
}

// A command the host runs inside another (a layer parameter's effects) shows its own reason and leaves the outer's.
TEST(Refusal, AnInnerCommandKeepsItsReasonToItself) {
    Shown inner{};
    const Shown outer = command([&] {
        Orvane::refuse(PF_Err_OUT_OF_MEMORY, "outer");
        inner = command([] { return Orvane::refuse(PF_Err_INTERNAL_STRUCT_DAMAGED, "inner"); });
        return PF_Err_OUT_OF_MEMORY;
    });
    EXPECT_EQ(inner.message, "inner");
    EXPECT_EQ(outer.message, "outer");
}

// A host worker thread runs no command: its refusal keeps the code and records nothing (out of memory without a
// reason says only that).
TEST(Refusal, OutsideACommandOnlyTheCodeIsReturned) {
    const Shown shown = command([] {
        PF_Err workerErr = PF_Err_NONE;
        std::thread([&] { workerErr = Orvane::refuse(PF_Err_OUT_OF_MEMORY, "on a worker"); }).join();
        return workerErr;
    });
    EXPECT_EQ(shown.err, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(shown.message, Orvane::kOutOfMemory);
    EXPECT_EQ(Orvane::refuse(PF_Err_OUT_OF_MEMORY, "no command"), PF_Err_OUT_OF_MEMORY);
}

TEST(Refusal, AReasonLongerThanTheReturnMessageIsCut) {
    const Shown shown = command([] { return Orvane::refuse(PF_Err_OUT_OF_MEMORY, std::string(1000, 'x')); });
    EXPECT_EQ(shown.message, std::string(sizeof(PF_OutData{}.return_msg) - 1, 'x'));
}

TEST(Refusal, CountsAreGroupedByThousands) {
    const struct {
        unsigned long long count;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {131072, "131,072"}, {2147483647, "2,147,483,647"}};
    for (const auto& c : cases) EXPECT_EQ(Orvane::groupedCount(c.count), c.text);
}

TEST(Refusal, TheElementsWordingNamesTheBoundAndWhatSetsIt) {
    const struct {
        const char* element;
        Common::Bound bound;
        const char* settings;
        const char* message;
    } cases[] = {
        {"Molecule Emitter", Common::Bound::BirthsPerFrame, nullptr,
         "Molecule Emitter: more than 131,072 births in one frame (Number[/sec] at this frame rate)"},
        {"Path Atom", Common::Bound::StrokeSamples, "Path Scale", "Path Atom: more than 131,072 samples along one "
                                                                  "stroke (Path Scale)"},
        // A stroke drawn without an owner still says what refused it.
        {nullptr, Common::Bound::StrokeSamples, nullptr,
         "Molecules: more than 131,072 samples along one stroke (its settings)"},
    };
    for (const auto& c : cases) {
        const Shown shown = command([&] { return Common::refuseWork(c.element, c.bound, 131072, c.settings); });
        EXPECT_EQ(shown.err, PF_Err_OUT_OF_MEMORY) << c.message;
        EXPECT_EQ(shown.message, c.message);
    }
}

}  // namespace
