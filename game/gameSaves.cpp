// The Game's save files: the folder's lock, start-up recovery, loading the saved world and player
// (what cannot be read is kept aside, what had to be changed is kept as it was), and Ctrl+S.
#include "game/game.h"

#include "common/messageLog.h"
#include "game/saveFolder.h"
#include "game/saveSet.h"
#include "stream/streamData.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* saveFolder = "userdata";
constexpr const char* playerPath = "userdata/player.bin";
constexpr const char* worldPath = "userdata/world.bin";
constexpr const char* dictionaryPath = "userdata/dico.bin";
// A saved world is always this many chunks.
constexpr std::uint32_t savedChunksWide = 22, savedChunksHigh = 16;

// Rename order.
std::vector<std::string> saveSetPaths() { return {playerPath, worldPath, dictionaryPath}; }
enum SetFile : std::size_t { PlayerFile, WorldFile, DictionaryFile, SetFiles };

// The first n for which no "<path><label><n>" exists for any of the paths.
std::string freeSuffix(const std::vector<std::string>& paths, const std::string& label)
{
    int n = 1;
    const auto taken = [&](int k) {
        for (const std::string& p : paths)
            if (pathPresent(p + label + std::to_string(k)))
                return true;
        return false;
    };
    while (taken(n))
        ++n;
    return label + std::to_string(n);
}

// Moves the files that exist aside under the first free "<name>.unreadable-<n>", so that the next
// save cannot overwrite them; returns the suffix they got, empty when any could not be moved.
std::string keepAside(const std::vector<std::string>& paths)
{
    const std::string suffix = freeSuffix(paths, ".unreadable-");
    bool moved = true;
    for (const std::string& p : paths)
        if (pathPresent(p))
            moved = std::rename(p.c_str(), (p + suffix).c_str()) == 0 && moved;
    amb::syncFolder(saveFolder);
    return moved ? suffix : std::string();
}

} // namespace

bool Game::startSave()
{
    m_saveError.clear();
    if (!holdSaveLock(m_saveError))
        return false;
    // A saved world that could not be moved aside is never written over.
    if (m_savesRefused) {
        m_saveError = "saved files that could not be read are still in place and are not written over";
        return false;
    }
    // The pointer keeps its item; the file has it where a pick-up would put it, when there is room.
    if (m_playerSaveFile.heldUnitsWithoutRoom() > 0)
        MessageLog::instance().addMessage(
            "The bar and backpack have no room for the item on the pointer: it is not in this save.");
    // Everything saved is taken in this frame, so the set is the game of one moment; the worker
    // then makes the folder and writes the files while the game goes on.
    std::vector<SaveSetFile> files(SetFiles);
    amb::StreamData player, dictionary;
    m_playerSaveFile.write(player);
    files[PlayerFile] = {playerPath, SaveContent(std::move(player))};
    files[WorldFile].path = worldPath;
    m_worldSaveFile.take(files[WorldFile].content);
    m_dictionary.write(dictionary);
    files[DictionaryFile] = {dictionaryPath, SaveContent(std::move(dictionary))};
    m_saveWorker.start(saveFolder, std::move(files));
    return true;
}

void Game::collectSave()
{
    std::optional<SaveResult> result = m_saveWorker.poll();
    if (!result)
        return;
    if (!result->saved)
        std::printf("error: the save could not be written: %s\n", result->error.c_str());
    // A link replaced by a save is told once: the next saves find the file of their own.
    if (!result->notes.empty() && !std::exchange(m_saveNotesTold, true))
        for (const std::string& note : result->notes) {
            std::printf("warning: %s\n", note.c_str());
            MessageLog::instance().addMessage("Note: " + note + ".");
        }
    if (std::exchange(m_exitSaving, false)) {
        m_exitSaved = result->saved;
        if (!result->saved) {
            // Ending now would lose the game: the run goes on and the player is told.
            m_hud.gui().cancelExit();
            MessageLog::instance().addMessage(
                "The game could not be saved (" + result->error + "). Close the window to quit without saving.");
        }
        return;
    }
    MessageLog::instance().addMessage(
        result->saved ? std::string("Game saved.") : "The game could not be saved: " + result->error + ".");
}

void Game::finishSave()
{
    m_saveWorker.wait();
    collectSave();
}

bool Game::exitAndSave()
{
    // A save already being written (Ctrl+S, or this exit's own) is waited for first.
    if (saving())
        return true;
    if (!m_hud.gui().stowCursorItem()) {
        // Ending now would lose the item on the pointer: the player makes room first.
        m_hud.gui().cancelExit();
        MessageLog::instance().addMessage("The bar and backpack have no room for the item on the pointer: make "
                                          "room for it, or throw it away with Delete, before leaving.");
        return false;
    }
    if (!startSave()) {
        m_hud.gui().cancelExit();
        std::printf("error: the save could not be written: %s\n", m_saveError.c_str());
        MessageLog::instance().addMessage(
            "The game could not be saved (" + m_saveError + "). Close the window to quit without saving.");
        return false;
    }
    m_exitSaving = true;
    MessageLog::instance().addMessage("Saving the game before leaving...");
    return true;
}

void Game::loadWorld()
{
    std::string why;
    if (!m_saveLock.acquire(saveFolder, why)) {
        m_loadMessages.push_back("This run cannot save for now: " + why + ". Each save tries again.");
        std::printf("error: %s\n", m_loadMessages.back().c_str());
    } else {
        recoverSaveSet(saveSetPaths(), &m_loadMessages);
    }
    if (!pathPresent(worldPath) || !loadSavedWorld())
        makeNewWorld();
    m_worldLoaded.store(true, std::memory_order_release);
}

bool Game::holdSaveLock(std::string& why)
{
    if (m_saveLock.heldAt(saveFolder))
        return true;
    // Not taken at start, or its file was removed or replaced since: a second copy could take a
    // new one and save beside this one.
    const bool lost = m_saveLock.held();
    m_saveLock.release();
    if (!m_saveLock.acquire(saveFolder, why)) {
        if (lost)
            why = std::string(saveFolder) + "/lock was removed or replaced while the game ran, and " + why;
        return false;
    }
    if (lost)
        std::printf("warning: %s/lock was removed or replaced while the game ran; it was taken again\n", saveFolder);
    // What start-up does once it holds the lock, before anything is written.
    recoverSaveSet(saveSetPaths(), &m_loadMessages);
    for (const std::vector<std::string>& paths : std::exchange(m_asideLater, {})) {
        const std::string aside = keepAside(paths);
        m_savesRefused = m_savesRefused || aside.empty();
        m_loadMessages.push_back(aside.empty()
                ? "The saved files that could not be read could not be moved aside."
                : "The saved files that could not be read were kept as " + paths.front() + aside + ".");
    }
    for (const AsLoadedLater& later : std::exchange(m_asLoadedLater, {}))
        copyAsLoaded(later.paths, later.warnings, later.what.c_str());
    for (const std::string& m : std::exchange(m_loadMessages, {}))
        MessageLog::instance().addWarning(m);
    return true;
}

std::string Game::setAside(const std::vector<std::string>& paths, const std::string& named)
{
    // Without the folder's lock nothing is moved: another copy may be using the files. They are
    // moved once this run holds the lock, before it saves.
    if (!m_saveLock.held()) {
        m_asideLater.push_back(paths);
        return "it stays in place until this run can use the save folder, and is moved aside before it saves";
    }
    const std::string aside = keepAside(paths);
    m_savesRefused = m_savesRefused || aside.empty();
    return aside.empty() ? std::string("it could not be moved aside, so this run will not save over it")
                         : "it was kept as " + named + aside;
}

void Game::copyAsLoaded(
    const std::vector<std::string>& paths, const std::vector<std::string>& warnings, const char* what)
{
    if (warnings.empty())
        return;
    // The log says it in words of its own: the console's "warning: " goes.
    const std::string first =
        warnings.front().rfind("warning: ", 0) == 0 ? warnings.front().substr(9) : warnings.front();
    std::string message = std::string("The saved ") + what + " did not load as it was: " + first +
        (warnings.size() > 1 ? " (and " + std::to_string(warnings.size() - 1) + " more)" : std::string()) + ". ";
    AsLoadedCopy copy;
    std::string why;
    if (!m_saveLock.held()) {
        m_asLoadedLater.push_back({paths, warnings, what});
        message += "The files as they were are copied aside before this run saves.";
    } else if (keepAsLoaded(paths, copy, why)) {
        message += (copy.reused ? "The files as they were are still kept as " : "The files as they were are kept as ") +
            paths.front() + copy.suffix + ".";
    } else {
        // Saving would replace the only copy of what was changed.
        m_savesRefused = true;
        message += "They could not be copied aside (" + why + "), so this run will not save over them.";
    }
    std::printf("warning: %s\n", message.c_str());
    m_loadMessages.push_back(message);
}

bool Game::loadSavedWorld()
{
    m_world.resize(savedChunksWide, savedChunksHigh);
    m_regionGrid.resize(static_cast<int>(savedChunksWide), static_cast<int>(savedChunksHigh));
    std::string why;
    amb::StreamData dictionary;
    if (!pathPresent(dictionaryPath))
        why = std::string(dictionaryPath) + " is missing beside it";
    else if (loadSaveFile(dictionaryPath, AssetDictionary::maxFileBytes, dictionary, why) &&
        !m_dictionary.read(dictionary, dictionaryPath))
        why = std::string(dictionaryPath) + " is damaged";
    if (why.empty() && !m_worldSaveFile.load(worldPath))
        why = m_worldSaveFile.error();
    if (why.empty()) {
        copyAsLoaded(saveSetPaths(), m_worldSaveFile.warnings(), "world");
        return m_worldFromFile = true;
    }
    m_dictionary = AssetDictionary(&m_world);
    // The player's items are named through that dictionary: the player goes aside with it.
    const std::string message = "The saved world cannot be read (" + why + "); " + setAside(saveSetPaths(), worldPath) +
        " and a new world was made.";
    std::printf("error: %s: %s\n", worldPath, message.c_str());
    m_loadMessages.push_back(message);
    return false;
}

void Game::loadPlayer()
{
    // The log is the main thread's: what the loading thread met is told here.
    for (const std::string& m : m_loadMessages)
        MessageLog::instance().addWarning(m);
    m_loadMessages.clear();
    const bool saved = pathPresent(playerPath);
    preparePlayer();
    if (saved)
        loadSavedPlayer();
}

void Game::loadSavedPlayer()
{
    std::string why;
    if (!m_worldFromFile)
        why = std::string(worldPath) + " is missing beside it, and with it the names of its items";
    else if (!m_playerSaveFile.load(playerPath))
        why = m_playerSaveFile.error();
    if (why.empty()) {
        // Items are saved by the dictionary's indices: a copy that keeps dropped items keeps the
        // dictionary and its world with them.
        copyAsLoaded(m_playerSaveFile.dropped().empty() ? std::vector<std::string>{playerPath} : saveSetPaths(),
            m_playerSaveFile.warnings(), "player");
        for (const std::string& m : m_loadMessages)
            MessageLog::instance().addWarning(m);
        m_loadMessages.clear();
        return;
    }
    const std::string message = "The saved player cannot be read (" + why + "); " + setAside({playerPath}, playerPath) +
        " and a new player starts.";
    std::printf("error: %s: %s\n", playerPath, message.c_str());
    MessageLog::instance().addWarning(message);
}
