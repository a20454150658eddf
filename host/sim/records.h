// What the host saw: commands, Info-panel text, transfers, check-outs, DRAWBOT
// calls, registrations, undo groups and scripts, for tests to inspect.
// Appends may come from worker threads; read the lists after the work is done.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host_api.h"

namespace Sim {

struct CommandRecord {
    std::string effect;  // match name
    PF_Cmd cmd;
    PF_Err result;
    std::string returnMessage;
    A_long outFlags;
};

struct TransferRecord {
    PF_Quality quality;
    PF_ModeFlags modeFlags;
    PF_Field field;
    PF_Rect sourceRect;  // as passed (whole source when null)
    PF_CompositeMode mode;
    bool masked;
    A_long destX, destY;
    PF_Err result;
};

struct CheckoutRecord {
    std::string effect;
    PF_ParamIndex index;
    A_long time;
    A_long timeStep;
    A_u_long timeScale;
    PF_Err result;
    bool checkedIn = false;
};

struct LayerCheckoutRecord {
    PF_ParamIndex index;
    A_long checkoutId;
    PF_LRect requestRect;
    A_long time;
    PF_Err result;
    bool preserveRgbOfZeroAlpha = false;  // as requested
};

struct ParamUiUpdate {
    std::string effect;
    PF_ParamIndex index;
    PF_ParamUIFlags uiFlags;
    std::string name;
};

struct DrawbotCall {
    std::string function;     // field name in its suite table, e.g. "MoveTo"
    std::vector<double> args;  // numbers in argument order (colours as r, g, b, a; object ids as numbers)
    std::string text;          // DrawString's text, as UTF-8
    A_long result;
};

// One subpixel_sample call: the point as passed (16.16 fixed point) and the bits per
// channel of the suite called (8, 16 or 32).
struct SubpixelSample {
    PF_Fixed x, y;
    int bitsPerChannel;
};

// One area_sample call: the point and the sampling block's radii as passed (16.16
// fixed point) and the bits per channel of the suite called.
struct AreaSample {
    PF_Fixed x, y;
    PF_Fixed xRadius, yRadius;
    int bitsPerChannel;
};

struct Registration {
    std::string name;
    AEGP_PluginID id;
};

// One change of the project through the AEGP suites (a stream write, keyframes, an
// expression, an effect applied or moved, a layer made or set up), with the undo group
// open at the time and the step that takes it back (sim/undo.h).
struct EditRecord {
    std::string call;             // the suite function, e.g. "AEGP_SetStreamValue"
    int undoGroup = -1;           // index into Records::undoGroups; -1 outside every group
    std::function<void()> undo;
    bool undone = false;
};

struct Records {
    std::mutex mutex;  // held by the host while appending

    std::vector<CommandRecord> commands;
    std::vector<std::vector<std::string>> infoText;  // each call's lines
    std::vector<TransferRecord> transfers;
    std::vector<CheckoutRecord> checkouts;
    std::vector<LayerCheckoutRecord> layerCheckouts;
    std::vector<ParamUiUpdate> paramUiUpdates;
    std::vector<PF_CustomUIInfo> registeredUi;
    std::vector<DrawbotCall> drawbot;
    std::vector<SubpixelSample> subpixelSamples;
    std::vector<AreaSample> areaSamples;            // radii 0 when the call had no sampling block
    std::vector<std::string> suitesFromWorkers;     // suites acquired on an iterate worker thread
    std::vector<Registration> registrations;
    std::vector<std::string> undoGroups;  // names of groups opened
    int openUndoGroups = 0;                // start minus end
    std::vector<int> openGroups;           // indices into undoGroups, innermost last
    // A deque: a bake records millions of edits, and a vector's growth moved them all within one host call.
    std::deque<EditRecord> edits;
    std::vector<std::string> scripts;
    std::vector<std::string> hostMessages;  // the host's complaints about misuse (bad handles, stray check-ins...)
    int escapedExceptions = 0;              // C++ exceptions that reached the host from a plug-in

    // Number of check-outs not checked in.
    int outstandingCheckouts();
    void clear();
};

}  // namespace Sim
