/*
 * Keeps the books on every piece of host memory a plug-in can hold: PF handles, AEGP memory
 * handles, basic-suite blocks and World-suite worlds, each in its own map under one mutex. Each
 * allocation is zero-filled, checked against the caller's size limit and recorded. Each lock,
 * unlock, resize or free is looked up in its map first. A call on an unknown entry is reported
 * through complain() and given an error or null result. Whatever is still in the maps at the end
 * is what leaks() reports to Host::clean, apart from host-owned handles.
 */
#include "sim/handle_ledger.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <sstream>

#include "sim/records.h"

namespace Sim {

namespace {

// Value-initialising with () zero-fills the array, so new handles and blocks start at zero. With
// nothrow, a failed allocation gives null, and each caller turns that into its own out-of-memory
// result.
std::unique_ptr<unsigned char[]> allocate(std::size_t size) {
    // One byte at least, so every live handle has a distinct data pointer.
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[size ? size : 1]());
}

// Formats a pointer through the stream's own pointer output, so messages and leak lines name
// handles the same way.
std::string address(const void* p) {
    std::ostringstream s;
    s << p;
    return s.str();
}

}  // namespace

HandleLedger::~HandleLedger() = default;

// Takes the records' mutex, not mutex_. Each caller unlocks mutex_ before it calls here, so no
// thread holds both locks at once.
void HandleLedger::complain(const std::string& message) const {
    std::lock_guard<std::mutex> lock(records_.mutex);
    records_.hostMessages.push_back(message);
}

// The handle is the address of PfBlock::data inside a heap-allocated PfBlock, so dereferencing it
// gives the bytes. The map stores the block by unique_ptr, so the address stays put however the
// map rebalances.
PF_Handle HandleLedger::newHandle(A_HandleSize size, std::size_t limit) {
    // The limit is checked before anything is allocated. With the host's 1 << 30 default, a
    // request of 2^30 + 1 bytes returns null at once.
    if (size > limit) return nullptr;
    auto block = std::make_unique<PfBlock>();
    block->block.bytes = allocate(size);
    if (!block->block.bytes) return nullptr;
    block->block.size = size;
    block->data = block->block.bytes.get();
    PF_Handle h = &block->data;
    std::lock_guard<std::mutex> lock(mutex_);
    handles_.emplace(h, std::move(block));
    return h;
}

void* HandleLedger::lock(PF_Handle h) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = handles_.find(h);
    if (it == handles_.end()) {
        lock.unlock();
        complain("lock of an unknown handle " + address(h));
        return nullptr;
    }
    // The lock count only records balance: data never moves while the count is above zero, because
    // resize refuses a locked handle.
    ++it->second->block.locks;
    return it->second->data;
}

void HandleLedger::unlock(PF_Handle h) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = handles_.find(h);
    // An unlock with no matching lock is refused and leaves the count at zero rather than letting
    // it go negative.
    if (it == handles_.end() || it->second->block.locks == 0) {
        lock.unlock();
        complain("unlock of an unknown or unlocked handle " + address(h));
        return;
    }
    --it->second->block.locks;
}

void HandleLedger::dispose(PF_Handle h) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = handles_.find(h);
    if (it == handles_.end()) {
        lock.unlock();
        // A null handle is ignored without a message. Any other unknown value is reported. A known
        // handle is freed even while it is locked.
        if (h) complain("dispose of an unknown handle " + address(h));
        return;
    }
    handles_.erase(it);
}

A_HandleSize HandleLedger::size(PF_Handle h) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = handles_.find(h);
    // An unknown handle reads as size 0, so a caller cannot tell it apart from a live zero-byte
    // handle.
    return it == handles_.end() ? 0 : it->second->block.size;
}

// The checks run in a fixed order: null pointer, unknown handle, size over the limit, then a
// locked handle. All are refused before any allocation.
PF_Err HandleLedger::resize(A_HandleSize size, PF_Handle* h, std::size_t limit) {
    if (!h) return PF_Err_BAD_CALLBACK_PARAM;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = handles_.find(*h);
    if (it == handles_.end()) return PF_Err_BAD_CALLBACK_PARAM;
    if (size > limit) return PF_Err_OUT_OF_MEMORY;
    Block& block = it->second->block;
    if (block.locks > 0) return PF_Err_BAD_CALLBACK_PARAM;  // a locked handle's data must not move
    auto bytes = allocate(size);
    if (!bytes) return PF_Err_OUT_OF_MEMORY;
    // Copies only the shorter of the two sizes. Going from 10 to 4 bytes keeps the first 4. Going
    // from 4 to 10 copies 4 and leaves bytes 4 to 9 zero from allocate().
    std::memcpy(bytes.get(), block.bytes.get(), size < block.size ? size : block.size);
    block.bytes = std::move(bytes);
    block.size = size;
    // Only the data field changes, so *h, the handle value the plug-in holds, stays the same and
    // remains the map key.
    it->second->data = block.bytes.get();
    return PF_Err_NONE;
}

bool HandleLedger::isLive(PF_Handle h) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return handles_.count(h) != 0;
}

// An unknown handle is ignored. Marking a handle owned keeps it out of leaks() but not out of
// liveHandles().
void HandleLedger::setHostOwned(PF_Handle h, bool owned) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = handles_.find(h);
    if (it != handles_.end()) it->second->hostOwned = owned;
}

int HandleLedger::lockCount(PF_Handle h) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = handles_.find(h);
    return it == handles_.end() ? 0 : it->second->block.locks;
}

AEGP_MemHandle HandleLedger::newMemHandle(AEGP_MemSize size, bool clear, std::size_t limit) {
    (void)clear;  // memory is always cleared: results must not depend on what was there
    if (size > limit) return nullptr;
    auto block = std::make_unique<Block>();
    block->bytes = allocate(size);
    if (!block->bytes) return nullptr;
    block->size = size;
    // The handle value is the Block's own address, which stays stable for as long as the
    // unique_ptr in the map owns it.
    auto h = reinterpret_cast<AEGP_MemHandle>(block.get());
    std::lock_guard<std::mutex> lock(mutex_);
    memHandles_.emplace(h, std::move(block));
    return h;
}

void* HandleLedger::lockMem(AEGP_MemHandle h) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = memHandles_.find(h);
    if (it == memHandles_.end()) {
        lock.unlock();
        complain("lock of an unknown memory handle " + address(h));
        return nullptr;
    }
    ++it->second->locks;
    return it->second->bytes.get();
}

A_Err HandleLedger::unlockMem(AEGP_MemHandle h) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = memHandles_.find(h);
    if (it == memHandles_.end() || it->second->locks == 0) {
        lock.unlock();
        complain("unlock of an unknown or unlocked memory handle " + address(h));
        return A_Err_PARAMETER;
    }
    --it->second->locks;
    return A_Err_NONE;
}

A_Err HandleLedger::freeMem(AEGP_MemHandle h) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = memHandles_.find(h);
    if (it == memHandles_.end()) {
        lock.unlock();
        complain("free of an unknown memory handle " + address(h));
        return A_Err_PARAMETER;
    }
    memHandles_.erase(it);
    return A_Err_NONE;
}

A_Err HandleLedger::memSize(AEGP_MemHandle h, AEGP_MemSize* size) const {
    if (!size) return A_Err_PARAMETER;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = memHandles_.find(h);
    *size = it == memHandles_.end() ? 0 : static_cast<AEGP_MemSize>(it->second->size);
    // An unknown handle gets both a zero size and A_Err_PARAMETER, so the out value is set on
    // every path once size is non-null.
    return it == memHandles_.end() ? A_Err_PARAMETER : A_Err_NONE;
}

bool HandleLedger::isLiveMem(AEGP_MemHandle h) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return memHandles_.count(h) != 0;
}

void* HandleLedger::allocateBlock(std::size_t size, std::size_t limit) {
    if (size > limit) return nullptr;
    auto bytes = allocate(size);
    if (!bytes) return nullptr;
    void* p = bytes.get();
    std::lock_guard<std::mutex> lock(mutex_);
    // The block is keyed by its data pointer, which is the same value the plug-in later passes to
    // freeBlock.
    blocks_.emplace(p, std::move(bytes));
    return p;
}

SPErr HandleLedger::freeBlock(void* block) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = blocks_.find(block);
    if (it == blocks_.end()) {
        lock.unlock();
        complain("free of an unknown block " + address(block));
        return kSPBadParameterError;
    }
    blocks_.erase(it);
    return kSPNoError;
}

PF_Err HandleLedger::newWorld(A_long width, A_long height, BitDepth depth, std::size_t limit,
                              PF_EffectWorld* record, const WorldMaker& make) {
    if (!record) return PF_Err_BAD_CALLBACK_PARAM;
    // Zero width or height is allowed and makes an empty world. Such a world has no pixels and is
    // keyed by its object address below.
    if (width < 0 || height < 0) return PF_Err_BAD_CALLBACK_PARAM;
    // The host limit is capped by World::kMaxBytes, so a larger HostSettings::maxAllocation cannot
    // raise the ceiling.
    if (!World::fits(width, height, depth, std::min(limit, World::kMaxBytes))) return PF_Err_OUT_OF_MEMORY;
    std::shared_ptr<World> world;
    try {
        // An allocation failure inside the maker becomes PF_Err_OUT_OF_MEMORY rather than an
        // exception crossing the C callback.
        world = make(width, height, depth);
    } catch (const std::bad_alloc&) {
        return PF_Err_OUT_OF_MEMORY;
    }
    // The record is written only after this point, so a cancelled request leaves it exactly as the
    // plug-in passed it.
    if (!world) return PF_Interrupt_CANCEL;
    // Worlds are found again by their pixels; empty ones (no pixels) by the key kept
    // in the record's reserved field.
    *record = *world->def();
    void* key = world->def()->data ? world->def()->data : static_cast<void*>(world.get());
    record->reserved0 = key;
    std::lock_guard<std::mutex> lock(mutex_);
    worlds_.emplace(key, std::move(world));
    return PF_Err_NONE;
}

PF_Err HandleLedger::disposeWorld(PF_EffectWorld* record) {
    if (!record) return PF_Err_BAD_CALLBACK_PARAM;
    // This mirrors newWorld's key: the pixel pointer if there is one, otherwise the address stored
    // in reserved0. A record whose data pointer the plug-in changed is not found.
    void* key = record->data ? record->data : record->reserved0;
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = worlds_.find(key);
    if (it == worlds_.end()) {
        lock.unlock();
        complain("dispose of a world the World suite did not make");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // The World is released when `gone` goes out of scope, after the ledger's mutex is unlocked,
    // so its destructor runs without that lock held.
    const std::shared_ptr<World> gone = std::move(it->second);  // given back once the lock is let go
    worlds_.erase(it);
    lock.unlock();
    *record = PF_EffectWorld{};
    return PF_Err_NONE;
}

std::size_t HandleLedger::liveHandles() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return handles_.size();
}
std::size_t HandleLedger::liveMemHandles() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return memHandles_.size();
}
std::size_t HandleLedger::liveWorlds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return worlds_.size();
}
std::size_t HandleLedger::liveBlocks() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return blocks_.size();
}

// Works through leaks(), so live host-owned handles do not stop the ledger counting as empty.
bool HandleLedger::empty() const { return leaks().empty(); }

std::vector<std::string> HandleLedger::leaks() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [h, block] : handles_) {
        // Host-owned handles are skipped, and memory handles, blocks and worlds have no such
        // exemption. Each remaining entry gives exactly one line.
        if (block->hostOwned) continue;
        out.push_back("handle " + address(h) + " of " + std::to_string(block->block.size) + " bytes");
    }
    for (const auto& [h, block] : memHandles_) {
        out.push_back("memory handle " + address(h) + " of " + std::to_string(block->size) + " bytes");
    }
    for (const auto& [p, bytes] : blocks_) out.push_back("block " + address(p));
    for (const auto& [p, world] : worlds_) {
        out.push_back("world " + std::to_string(world->width()) + " x " + std::to_string(world->height()));
    }
    return out;
}

}  // namespace Sim
