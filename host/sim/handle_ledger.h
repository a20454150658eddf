// Host memory handed to plug-ins: PF handles, AEGP memory handles, basic-suite
// blocks and worlds made through the World suites. Everything alive is listed, so a test can check that
// nothing leaks; misuse (unknown or disposed handles, unbalanced locks) is
// reported to Records::hostMessages and otherwise ignored.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "aegp_suites.h"
#include "sim/world.h"

namespace Sim {

struct Records;

class HandleLedger {
public:
    explicit HandleLedger(Records& records) : records_(records) {}
    ~HandleLedger();

    // PF handles (*handle is the data). Null for a size above the limit. Zero-filled.
    PF_Handle newHandle(A_HandleSize size, std::size_t limit);
    void* lock(PF_Handle h);
    void unlock(PF_Handle h);
    void dispose(PF_Handle h);
    A_HandleSize size(PF_Handle h) const;
    PF_Err resize(A_HandleSize size, PF_Handle* h, std::size_t limit);
    bool isLive(PF_Handle h) const;
    int lockCount(PF_Handle h) const;
    // A handle the project keeps (an arbitrary-data value) is no leak while it lives.
    void setHostOwned(PF_Handle h, bool owned);

    // AEGP memory handles.
    AEGP_MemHandle newMemHandle(AEGP_MemSize size, bool clear, std::size_t limit);
    void* lockMem(AEGP_MemHandle h);
    A_Err unlockMem(AEGP_MemHandle h);
    A_Err freeMem(AEGP_MemHandle h);
    A_Err memSize(AEGP_MemHandle h, AEGP_MemSize* size) const;
    bool isLiveMem(AEGP_MemHandle h) const;

    // Blocks of the basic suite's AllocateBlock / FreeBlock.
    void* allocateBlock(std::size_t size, std::size_t limit);
    SPErr freeBlock(void* block);

    // Makes the pixels of a world for the World suites: transparent, or null when the user's stop came first.
    using WorldMaker = std::function<std::shared_ptr<World>(int width, int height, BitDepth depth)>;
    // Worlds made by the World suites: the pixels stay owned here; the plug-in's record is filled with the world's
    // fields. PF_Interrupt_CANCEL, the record untouched, when the maker heard the stop.
    PF_Err newWorld(A_long width, A_long height, BitDepth depth, std::size_t limit, PF_EffectWorld* record,
                    const WorldMaker& make);
    // Lets the world go: its maker may hand its buffer out again.
    PF_Err disposeWorld(PF_EffectWorld* record);

    std::size_t liveHandles() const;
    std::size_t liveMemHandles() const;
    std::size_t liveWorlds() const;
    std::size_t liveBlocks() const;
    bool empty() const;
    // One line per live handle or world.
    std::vector<std::string> leaks() const;

private:
    struct Block {
        std::unique_ptr<unsigned char[]> bytes;
        std::size_t size = 0;
        int locks = 0;
    };
    struct PfBlock {
        void* data = nullptr;  // first: a PF_Handle points here
        Block block;
        bool hostOwned = false;
    };
    void complain(const std::string& message) const;

    Records& records_;
    mutable std::mutex mutex_;
    std::map<PF_Handle, std::unique_ptr<PfBlock>> handles_;
    std::map<AEGP_MemHandle, std::unique_ptr<Block>> memHandles_;
    std::map<void*, std::shared_ptr<World>> worlds_;  // by pixel pointer
    std::map<void*, std::unique_ptr<unsigned char[]>> blocks_;
};

}  // namespace Sim
