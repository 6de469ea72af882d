#include "processor/Workspace.h"

#include "processor/FactoryPresets.h"
#include "processor/StateXml.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace lumeral
{

namespace
{
using Reason = keldaworks::appkit::CompareHistory::Reason;

const juce::Identifier rootType ("LumeralState");
const juce::Identifier versionId ("version");
const juce::Identifier bypassId ("bypass");
const juce::Identifier showVoiceBId ("showVoiceB");
const juce::Identifier showBloomId ("showBloom");
const juce::Identifier showDuckId ("showDuck");
const juce::Identifier proId ("pro");
const juce::Identifier liveType ("Live");
const juce::Identifier paramType ("PARAM");
const juce::Identifier paramIdId ("id");
const juce::Identifier valueId ("value");
const juce::Identifier presetId ("preset");
const juce::Identifier presetIndexId ("presetIndex");

constexpr int kRegisters = 4;
constexpr int kUndoDepth = 64;
constexpr int kSettleTicks = 4;
constexpr int kQuietTicksBeforeCommit = 4; // the timed edit closes on the tick after these
constexpr int kTickHz = 10;
constexpr int kEditTextLength = 32;

float defaultOf (const juce::RangedAudioParameter& p)
{
    return p.convertFrom0to1 (p.getDefaultValue());
}

float plainValueOf (const juce::RangedAudioParameter& p)
{
    return p.convertFrom0to1 (p.getValue());
}

bool isUsableValue (double value)
{
    return std::isfinite (value) && std::abs (value) <= (double) std::numeric_limits<float>::max();
}

/** The child of a parameter state that carries a parameter's value: the first with its id.
    Later children with the same id are removed. */
juce::ValueTree soleParameterChild (juce::ValueTree& state, const juce::String& id)
{
    juce::ValueTree first;
    for (int c = 0; c < state.getNumChildren();)
    {
        auto child = state.getChild (c);
        if (child.getProperty (paramIdId).toString() != id)
            ++c;
        else if (! first.isValid())
        {
            first = child;
            ++c;
        }
        else
            state.removeChild (c, nullptr);
    }
    return first;
}

bool defaultMessagePost (std::function<void()> fn)
{
    return juce::MessageManager::callAsync (std::move (fn));
}
} // namespace

Workspace::Workspace (juce::AudioProcessor& owner, juce::AudioProcessorValueTreeState& state)
    : postToMessageThread (defaultMessagePost),
      history ({ kRegisters, kUndoDepth, kSettleTicks,
                 [&state] { return state.copyState(); },
                 [this] (const juce::ValueTree& tree) { applyLiveState (tree); } }),
      processor (owner),
      parameters (state)
{
    history.onChange = [this] (Reason) {
        noteChange();
        publishState();
        if (onChanged)
            onChanged();
    };
    history.onStateChanged = [this] {
        noteChange();
        publishState();
    };

    selfReference = this;
    publishState();
    startTimerHz (kTickHz);
}

Workspace::~Workspace()
{
    stopTimer();
    masterReference.clear(); // a posted apply arriving later finds nothing
}

// ---------------------------------------------------------------------------------------------
// The live state

void Workspace::applyLiveState (const juce::ValueTree& tree)
{
    // States come from outside too. A value that is no number, or none a float can hold, would
    // reach the parameter as NaN or infinity; a parameter the state leaves out (an older state,
    // a damaged one) would keep whatever value it had before, so that the same state restored
    // twice sounds two ways, and the next save would carry no value for it at all. Either way
    // the parameter takes its default.
    //
    // What the live state says must also be what the parameters hold, whatever they held
    // before. JUCE's value tree state writes a value back into the tree only when the
    // parameter's value changed and no longer reads as the tree's text, so text such as "35abc"
    // or "200" for a value JUCE stores as 200.0000153 would be saved again or not depending on
    // what came before; each value is therefore written as the number the parameter will hold.
    // A second child with the same id would be the one JUCE binds and sets last, so only the
    // first stays.
    auto state = tree.createCopy();
    std::array<float, params::kParameterCount> positions {}, held {};
    for (size_t i = 0; i < params::kIds.size(); ++i)
    {
        const juce::String id (params::kIds[i]);
        const auto* p = parameters.getParameter (id);
        if (p == nullptr)
            continue;
        auto child = soleParameterChild (state, id);
        if (! child.isValid())
        {
            child = juce::ValueTree (paramType);
            child.setProperty (paramIdId, id, nullptr);
            state.appendChild (child, nullptr);
        }
        const auto stated = child.getProperty (valueId);
        const float plain = child.hasProperty (valueId) && isUsableValue (stated) ? (float) (double) stated : defaultOf (*p);
        positions[i] = params::positionHolding (*p, plain);
        held[i] = params::heldAt (*p, positions[i]);
        child.setProperty (valueId, (double) held[i], nullptr);
    }
    parameters.replaceState (state);

    // JUCE sets each parameter at the position its range gives for the value, which on a skewed
    // range can hold a float step away from it (and writes that into the tree); those are set
    // once more where they hold the value, and the tree says what each parameter holds.
    for (size_t i = 0; i < params::kIds.size(); ++i)
    {
        const juce::String id (params::kIds[i]);
        auto* p = parameters.getParameter (id);
        const auto* raw = parameters.getRawParameterValue (id);
        auto child = parameters.state.getChildWithProperty (paramIdId, id);
        if (p == nullptr || raw == nullptr || ! child.isValid())
            continue;
        if (raw->load() != held[i])
            p->setValueNotifyingHost (positions[i]);
        child.setProperty (valueId, (double) raw->load(), nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Gestures and timed edits

params::Handle Workspace::handle (const juce::String& parameterId)
{
    return params::Handle (
        parameters.getParameter (parameterId),
        [this] (bool began, const juce::String& name) {
            if (began)
                gestureBegan (name);
            else
                gestureEnded();
        },
        [this] (const juce::String& name) { valueStepped (name); });
}

void Workspace::gestureBegan (const juce::String& name)
{
    flushEdit();
    ++openEdits;
    history.beginPending (name);
}

void Workspace::gestureEnded()
{
    if (openEdits <= 0)
        return;
    --openEdits;
    history.endPending(); // the drag becomes one step when its last gesture closes
}

void Workspace::valueStepped (const juce::String& name)
{
    if (timedEditOpen && timedEditLabel != name)
        flushEdit();

    if (timedEditOpen)
    {
        quietTicks = 0;
        return;
    }

    ++openEdits;
    history.beginPending (name);
    timedEditOpen = true;
    timedEditLabel = name;
    quietTicks = 0;
}

void Workspace::flushEdit()
{
    if (! timedEditOpen)
        return;
    timedEditOpen = false;
    if (openEdits > 0)
    {
        --openEdits;
        history.endPending();
    }
}

void Workspace::timerCallback()
{
    if (timedEditOpen && ++quietTicks > kQuietTicksBeforeCommit)
        flushEdit();
    history.tick();
    publishState();
}

// ---------------------------------------------------------------------------------------------
// Registers, undo and redo

bool Workspace::registerOperationAllowed()
{
    flushEdit();
    return openEdits <= 0;
}

void Workspace::switchRegister (int index)
{
    if (registerOperationAllowed())
        history.switchTo (index);
}

void Workspace::copyRegister (int from, int to)
{
    if (registerOperationAllowed())
        history.copy (from, to);
}

bool Workspace::undo()
{
    return registerOperationAllowed() && history.undo();
}

bool Workspace::redo()
{
    return registerOperationAllowed() && history.redo();
}

bool Workspace::setViewFlag (RelaxedAtomic<bool>& flag, bool on) noexcept
{
    if (flag.load() == on)
        return false;
    flag = on;
    noteChange();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Factory presets

int Workspace::presetIndex() const
{
    return parameters.state.getProperty (presetIndexId, 0);
}

juce::String Workspace::presetName() const
{
    return parameters.state.getProperty (presetId, "Default").toString();
}

void Workspace::loadFactoryPreset (int index)
{
    const auto* preset = factoryPreset (index);
    // The history is asked before anything changes: a load refused half-way must not leave
    // voice B or the PRO row switched on for a preset that never arrived.
    if (preset == nullptr || controlGestureOpen() || history.isBusy())
        return;

    flushEdit();

    auto state = parameters.copyState();
    for (int i = 0; i < state.getNumChildren(); ++i)
    {
        auto child = state.getChild (i);
        if (! child.hasType (paramType))
            continue;
        if (const auto* p = parameters.getParameter (child.getProperty (paramIdId).toString()))
            child.setProperty (valueId, preset->valueFor (*p), nullptr);
    }
    state.setProperty (presetId, juce::String (preset->name), nullptr);
    state.setProperty (presetIndexId, index, nullptr);

    if (preset->valueOf (params::layoutIndexOf ("voiceb")) != 0.0f)
        setViewFlag (showVoiceB, true);
    if (preset->changesProRow())
        setViewFlag (pro, true);

    history.commitOpenPending();
    history.store (history.activeRegister(), state, Reason::stored, "Preset " + juce::String (preset->name));
}

bool Workspace::presetEdited() const
{
    const auto* preset = factoryPreset (presetIndex());
    if (preset == nullptr)
        return false;

    const auto* bypass = processor.getBypassParameter();
    for (auto* parameter : processor.getParameters())
    {
        const auto* p = dynamic_cast<const juce::RangedAudioParameter*> (parameter);
        if (p == nullptr || parameter == bypass || p->paramID == "freeze")
            continue;
        // Texts, not numbers: a difference smaller than what the value shows is no edit.
        if (p->getText (p->getValue(), kEditTextLength)
            != p->getText (p->convertTo0to1 (preset->valueFor (*p)), kEditTextLength))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Processor state

juce::ValueTree Workspace::makeState() const
{
    juce::ValueTree state (rootType);
    state.setProperty (versionId, 1, nullptr);
    state.appendChild (history.toTree(), nullptr);
    return state;
}

void Workspace::publishState()
{
    auto state = makeState();
    const juce::ScopedLock lock (stateLock);
    if (pendingRestores <= 0)
        cachedState = state;
}

void Workspace::save (juce::MemoryBlock& destination)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        publishState();

    // Copied before the lock: the parameter state takes its own lock, and the cache may be a
    // tenth of a second old, so the values are always taken fresh.
    const auto live = parameters.copyState();

    juce::ValueTree state;
    {
        const juce::ScopedLock lock (stateLock);
        if (pendingRestores > 0)
        {
            // A restore not yet applied: hand back exactly what was restored.
            destination = pendingBlob;
            return;
        }
        state = cachedState.createCopy();
    }

    for (int i = 0; i < state.getNumChildren(); ++i)
    {
        auto liveHolder = state.getChild (i).getChildWithName (liveType);
        if (! liveHolder.isValid())
            continue;
        liveHolder.removeAllChildren (nullptr);
        liveHolder.appendChild (live.createCopy(), nullptr);
    }

    if (const auto* bypass = processor.getBypassParameter())
        state.setProperty (bypassId, bypass->getValue() >= 0.5f, nullptr);
    state.setProperty (showVoiceBId, showVoiceB.load(), nullptr);
    state.setProperty (showBloomId, showBloom.load(), nullptr);
    state.setProperty (showDuckId, showDuck.load(), nullptr);
    state.setProperty (proId, pro.load(), nullptr);

    if (auto xml = state.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destination);
}

void Workspace::restore (const void* data, int sizeInBytes)
{
    const auto xml = readStateXml (data, sizeInBytes);
    if (xml == nullptr)
        return;
    const auto state = juce::ValueTree::fromXml (*xml);
    if (! state.hasType (rootType))
        return;

    int serial = 0;
    {
        const juce::ScopedLock lock (stateLock);
        pendingBlob.replaceAll (data, (size_t) sizeInBytes);
        ++pendingRestores;
        serial = ++restoreSerial;

        showVoiceB = static_cast<bool> (state.getProperty (showVoiceBId, false));
        showBloom = static_cast<bool> (state.getProperty (showBloomId, true));
        showDuck = static_cast<bool> (state.getProperty (showDuckId, true));
        if (state.hasProperty (proId))
            pro = static_cast<bool> (state.getProperty (proId));
    }

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        apply (state, serial);
        return;
    }

    auto weak = selfReference;
    const bool posted = postToMessageThread ([weak, state, serial] {
        if (auto* workspace = weak.get())
            workspace->apply (state, serial);
    });
    if (! posted)
        abandonRestore();
}

void Workspace::abandonRestore()
{
    // Nothing will apply this restore; left pending, save would hand back its bytes for ever.
    const juce::ScopedLock lock (stateLock);
    pendingRestores = std::max (0, pendingRestores - 1);
}

bool Workspace::secondRowAwayFromDefaults() const
{
    for (const char* id : params::kProRowIds)
        if (const auto* p = parameters.getParameter (id))
            if (plainValueOf (*p) != defaultOf (*p))
                return true;
    return false;
}

void Workspace::apply (const juce::ValueTree& state, int serial)
{
    bool newest = false;
    {
        const juce::ScopedLock lock (stateLock);
        newest = serial == restoreSerial;
    }

    if (newest)
    {
        flushEdit();

        for (int i = 0; i < state.getNumChildren(); ++i)
            if (history.fromTree (state.getChild (i)))
                break;

        // A state from before the PRO switch existed: PRO is on when the second row was in use,
        // so the state keeps sounding as it did.
        const bool proOn = state.hasProperty (proId) ? static_cast<bool> (state.getProperty (proId))
                                                     : secondRowAwayFromDefaults();
        setViewFlag (pro, proOn);

        if (auto* bypass = processor.getBypassParameter())
            bypass->setValueNotifyingHost (static_cast<bool> (state.getProperty (bypassId, false)) ? 1.0f : 0.0f);
    }

    auto fresh = makeState();
    {
        const juce::ScopedLock lock (stateLock);
        pendingRestores = std::max (0, pendingRestores - 1);
        if (pendingRestores == 0)
            cachedState = fresh;
    }
    noteChange();
}

} // namespace lumeral
