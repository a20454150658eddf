// The bound on the sprites one frame holds at once, over all generators and their nesting. Before a frame
// generates, its generators count the sprites they will make where that is cheap to know exactly (or as a true
// lower bound), so a frame far over the bound is refused before it allocates; while they generate, the sprites
// held are checked again, for what the counts could not tell (the simulations).
#pragma once

namespace Common {

// A sprite costs about 500 bytes at the peak of a frame (4,000,000 sprites peak at 2.0 GB): the record (248 bytes) in
// the generators' list and again in the vector it moves to, or in the vector and the sort's buffer. A Molecule Point's
// listed instance (392 bytes) is let go as its sprite is made, so the list never stands whole beside them. 2^24 sprites
// peak at about 8.3 GB, under a 9 GiB address-space limit, which leaves a 24 GB machine room for the host and its
// caches; and it is above what any one generator's own bound lets it make (a Molecule Locus's "Number" of 10,000,000).
inline constexpr unsigned long long kMaxFrameSprites = 1ULL << 24;

// Refuses the frame (PF_Err_OUT_OF_MEMORY with the bound's reason) when `held` sprites and `adding` more would pass
// the bound; 0 otherwise.
int checkFrameSprites(unsigned long long held, unsigned long long adding = 0);

// What the generators of one frame will hold at least, summed as they count in the order they generate: the sprites
// made so far, and the most held at once, where a list of instances held beside the sprites made before it counts
// as that many sprites.
class FrameSpriteCount {
public:
    // Adds n sprites; refuses as checkFrameSprites once the sum passes the bound.
    int add(unsigned long long n);
    // A list of n instances made beside the sprites counted so far, each instance listed counting as a sprite; the
    // sprites it becomes are added apart. Refuses as add once the two pass the bound.
    int list(unsigned long long n);
    // What n runs one after another that each count as `one` add up to: the last run starts beside the sprites of
    // the runs before it. Refuses as add.
    int repeat(const FrameSpriteCount& one, unsigned long long n);
    unsigned long long total() const { return total_; }
    // The most held at once: never below the total.
    unsigned long long peak() const { return peak_; }

private:
    unsigned long long total_ = 0;  // never above the peak
    unsigned long long peak_ = 0;   // never above the bound
};

}  // namespace Common
