// What the atom repeaters' Random orders' tables hold of the frame's bound, an entry a copy as the Molecule Repeater
// counts its tables. A repeater's walk admits its tables before it builds any, beside those of the walks it runs
// inside (a copy's atoms draw within its repeater's walk), so whether a frame is refused depends on no cache; the
// tables the repeaters keep for later draws give way before a new one would pass the bound. The frame's sprites are
// not added: the atoms draw after the frame's peak (its sprites moved into one list), and tables of the bound's
// entries take 64 MB.
#pragma once

#include <vector>

namespace Common {

class FrameTables {
public:
    // A repeater's cache of tables, which lets go of those no walk holds when the frame needs room.
    class Keeper {
    public:
        virtual ~Keeper() = default;
        // Lets go of kept tables that no walk holds, oldest first, until `entries` are let go or none is left.
        virtual void letGoIdle(unsigned long long entries) = 0;
    };

    // One walk's tables, counted from their admission until the walk ends.
    class Walk {
    public:
        explicit Walk(FrameTables* frame) : frame_(frame) {}
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        // Refuses (out of memory, with the bound's reason naming element) when `entries` and the tables of the walks
        // in progress would pass the bound; else counts them. Without a frame, admits everything.
        int admit(unsigned long long entries, const char* element);

    private:
        FrameTables* frame_;
        unsigned long long entries_ = 0;
    };

    explicit FrameTables(unsigned long long bound) : bound_(bound) {}

    void join(Keeper* keeper) { keepers_.push_back(keeper); }
    void leave(Keeper* keeper);
    // A table of `entries` is to be built: kept tables no walk holds give way until it fits beside the tables still
    // held, and it counts as held until released.
    void reserve(unsigned long long entries);
    void release(unsigned long long entries) { held_ -= entries; }

    // The entries of the tables built and not yet let go.
    unsigned long long held() const { return held_; }

private:
    const unsigned long long bound_;
    unsigned long long walking_ = 0;  // entries admitted by the walks in progress
    unsigned long long held_ = 0;
    std::vector<Keeper*> keepers_;
};

}  // namespace Common
