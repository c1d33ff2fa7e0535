// The Game's save files: the folder's lock, start-up recovery, loading the saved world and player
// (what cannot be read is kept aside, what had to be changed is kept as it was), and Ctrl+S.
#include "game/game.h"

#include "common/messageLog.h"
#include "files/fileWrite.h"
#include "game/saveFolder.h"
#include "game/saveSet.h"
#include "stream/streamData.h"

#include <algorithm>
#include <array>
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

std::vector<std::string> pathsOf(const std::vector<std::size_t>& files)
{
    const std::vector<std::string> all = saveSetPaths();
    std::vector<std::string> paths;
    for (std::size_t f : files)
        paths.push_back(all[f]);
    return paths;
}

// Moves the entries at paths aside under the next "<name>.unreadable-<n>", each as it is (a link
// is moved, never followed), so that the next save cannot overwrite them. The paths moved go to
// moved, under suffix; false with why set when they could not be moved.
bool keepAside(
    const std::vector<std::string>& paths, std::vector<std::string>& moved, std::string& suffix, std::string& why)
{
    std::vector<std::pair<std::string, std::string>> moves;
    moved.clear();
    suffix.clear();
    for (const std::string& p : paths)
        if (pathPresent(p)) {
            moves.emplace_back(p, p);
            moved.push_back(p);
        }
    if (moves.empty())
        return true;
    suffix = placeNumbered(moves, ".unreadable-", why, false, saveSetPaths());
    if (suffix.empty())
        moved.clear();
    return !suffix.empty();
}

} // namespace

bool Game::startSave()
{
    m_saveError.clear();
    if (!holdSaveLock(m_saveError) || !clearForSave(m_saveError))
        return false;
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
    // What the save put in place is this run's to replace; after a save that failed, the names
    // hold what they held, or what the next save keeps.
    for (std::size_t i = 0; result->saved && i < SetFiles && i < result->written.size(); ++i)
        m_known[i] = result->written[i];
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
    m_lockedLate = !m_saveLock.acquire(saveFolder, why);
    if (m_lockedLate) {
        m_loadMessages.push_back("This run cannot save for now: " + why + ". Each save tries again.");
        std::printf("error: %s\n", m_loadMessages.back().c_str());
    } else {
        recoverSaveSet(saveSetPaths(), &m_loadMessages);
    }
    // The newest whole set: a save cut short that the start could not finish is read from its
    // temporaries, which the save that takes the lock puts in place.
    std::vector<ReadFile> read = readNewestSet(saveSetPaths(),
        {PlayerSaveFile::maxFileBytes, WorldSaveFile::maxFileBytesFor(savedChunksWide * savedChunksHigh),
            AssetDictionary::maxFileBytes},
        m_afterSaveFileRead);
    std::move(read.begin(), read.end(), m_seen.begin());
    if (m_seen[WorldFile].from != worldPath)
        std::printf("%s: a save cut short is read from %s; it is put in place before this run saves\n", worldPath,
            m_seen[WorldFile].from.c_str());
    if (!m_seen[WorldFile].present || !loadSavedWorld())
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
    m_lockedLate = false;
    for (const std::string& m : std::exchange(m_loadMessages, {}))
        MessageLog::instance().addWarning(m);
    return true;
}

bool Game::clearForSave(std::string& why)
{
    const std::vector<std::string> paths = saveSetPaths();
    const std::string marker = saveSetMarker(paths);
    // A save cut short holds a newer save than the files in place: it is finished first, and its
    // marker is never written over.
    if (pathPresent(marker)) {
        std::vector<std::string> told;
        recoverSaveSet(paths, &told);
        for (const std::string& m : told)
            MessageLog::instance().addWarning(m);
        if (pathPresent(marker)) {
            why = told.empty() ? marker + " is in the way, and a save never writes over it" : told.back();
            return false;
        }
    }
    return makeCopiesDue(why) && keepUnknown(why);
}

bool Game::makeCopiesDue(std::string& why)
{
    while (!m_copiesDue.empty()) {
        const CopyDue& due = m_copiesDue.front();
        std::string copied, error;
        if (!copyAsLoaded(due.files, copied, error)) {
            why = "the saved " + due.what + " as it was loaded could not be copied aside (" + error +
                "), and this save would replace it";
            return false;
        }
        const std::string message = due.told + copied;
        std::printf("warning: %s\n", message.c_str());
        MessageLog::instance().addWarning(message);
        m_copiesDue.erase(m_copiesDue.begin());
    }
    forgetSeen();
    return true;
}

bool Game::keepUnknown(std::string& why)
{
    const std::vector<std::string> paths = saveSetPaths();
    std::vector<std::string> present, unknown;
    for (std::size_t i = 0; i < SetFiles; ++i) {
        // Only looked at: nothing there is opened.
        const std::string& path = paths[i];
        amb::FileIdentity now;
        if (!amb::identityOf(path, false, now))
            continue;
        present.push_back(path);
        // A save file is read through a link: what it leads to is what was loaded.
        if (!m_known[i] || !amb::identityOf(path, true, now) || now != *m_known[i])
            unknown.push_back(path);
    }
    if (unknown.empty())
        return true;
    // The set as it stands keeps its files together, each under a second name: nothing is read,
    // and the save then replaces only the names.
    std::vector<std::pair<std::string, std::string>> keep;
    for (const std::string& p : present)
        keep.emplace_back(p, p);
    std::string error;
    const std::string suffix = placeNumbered(keep, ".kept-", error, true, paths);
    if (suffix.empty()) {
        why = copyNames(unknown, "") + (unknown.size() == 1 ? " is" : " are") +
            " not what this run loaded or saved, and could not be kept aside (" + error +
            "), so this save would replace " + (unknown.size() == 1 ? "it" : "them");
        return false;
    }
    const std::string message = "The save folder holds files this run neither loaded nor saved (" +
        copyNames(unknown, "") + "): " + (present.size() == 1 ? "it was" : "they were") + " kept as " +
        copyNames(present, suffix) + " before this run saves.";
    std::printf("warning: %s\n", message.c_str());
    MessageLog::instance().addWarning(message);
    return true;
}

void Game::forgetSeen()
{
    for (ReadFile& seen : m_seen)
        seen.bytes = amb::StreamData();
}

std::string Game::setAside(const std::vector<std::size_t>& files)
{
    // Without the folder's lock nothing is moved: another copy may be using the files. What is
    // still there when this run saves is kept then.
    if (m_lockedLate)
        return "it stays in place, and is kept aside before this run saves over it";
    std::vector<std::string> moved;
    std::string aside, why;
    if (!keepAside(pathsOf(files), moved, aside, why)) {
        std::printf("error: %s\n", why.c_str());
        return "it could not be moved aside (" + why + "), and is kept aside before this run saves over it";
    }
    return moved.empty() ? std::string("it is gone from ") + saveFolder + "/"
                         : "it was kept as " + copyNames(moved, aside);
}

bool Game::copyAsLoaded(const std::vector<std::size_t>& files, std::string& told, std::string& why)
{
    // The bytes that were loaded: the folder may hold others by the time the lock is taken.
    std::vector<CopiedFile> copied;
    for (std::size_t f : files)
        copied.push_back({saveSetPaths()[f], m_seen[f].read ? &m_seen[f].bytes : nullptr});
    KeptCopy copy;
    if (!keepCopies(copied, ".as-loaded-", true, copy, why))
        return false;
    told = std::string("The files as they were are ") + (copy.reused ? "still " : "") + "kept as " +
        copyNames(pathsOf(files), copy.suffix) + ".";
    return true;
}

void Game::keepAsLoaded(
    const std::vector<std::size_t>& files, const std::vector<std::string>& warnings, const char* what)
{
    if (warnings.empty())
        return;
    // The log says it in words of its own: the console's "warning: " goes.
    const std::string first =
        warnings.front().rfind("warning: ", 0) == 0 ? warnings.front().substr(9) : warnings.front();
    const std::string told = std::string("The saved ") + what + " did not load as it was: " + first +
        (warnings.size() > 1 ? " (and " + std::to_string(warnings.size() - 1) + " more)" : std::string()) + ". ";
    std::string message = told, copied, why;
    if (m_lockedLate) {
        m_copiesDue.push_back({files, what, told});
        message += "The files as they were are copied aside before this run saves.";
    } else if (copyAsLoaded(files, copied, why)) {
        message += copied;
    } else {
        // Saving would replace the only copy of what was changed: each save tries again first.
        m_copiesDue.push_back({files, what, told});
        message += "They could not be copied aside (" + why + "); each save copies them first, or is refused.";
    }
    std::printf("warning: %s\n", message.c_str());
    m_loadMessages.push_back(message);
}

bool Game::loadSavedWorld()
{
    m_world.resize(savedChunksWide, savedChunksHigh);
    m_regionGrid.resize(static_cast<int>(savedChunksWide), static_cast<int>(savedChunksHigh));
    const ReadFile& world = m_seen[WorldFile];
    ReadFile& dictionary = m_seen[DictionaryFile];
    std::string why;
    if (!dictionary.present)
        why = std::string(dictionaryPath) + " is missing beside it";
    else if (!dictionary.read)
        why = dictionary.error;
    else if (!m_dictionary.read(dictionary.bytes, dictionary.from))
        why = dictionary.from + " is damaged";
    if (why.empty() && !world.read) {
        why = world.error;
        std::printf("error: %s\n", why.c_str());
    }
    if (why.empty() && !m_worldSaveFile.read(m_seen[WorldFile].bytes, world.from))
        why = m_worldSaveFile.error();
    if (why.empty()) {
        m_known[WorldFile] = world.identity;
        m_known[DictionaryFile] = dictionary.identity;
        keepAsLoaded({PlayerFile, WorldFile, DictionaryFile}, m_worldSaveFile.warnings(), "world");
        return m_worldFromFile = true;
    }
    m_dictionary = AssetDictionary(&m_world);
    // The player's items are named through that dictionary: the player goes aside with it.
    const std::string message = "The saved world cannot be read (" + why + "); " +
        setAside({WorldFile, DictionaryFile, PlayerFile}) + ", and a new world was made.";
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
    preparePlayer();
    if (m_seen[PlayerFile].present)
        loadSavedPlayer();
    // Holding the lock, the folder is this run's: what was read is not needed any more, unless a
    // copy of it is still to be made.
    if (m_copiesDue.empty())
        forgetSeen();
}

void Game::loadSavedPlayer()
{
    ReadFile& player = m_seen[PlayerFile];
    std::string why;
    if (!m_worldFromFile && m_seen[WorldFile].present) {
        // It went aside with its world, as the world's message said.
        const std::string message = "The saved player cannot be read (its world cannot be read, and with it the "
                                    "names of its items); it is kept with the world, and a new player starts.";
        std::printf("error: %s: %s\n", playerPath, message.c_str());
        MessageLog::instance().addWarning(message);
        return;
    }
    if (!m_worldFromFile)
        why = std::string(worldPath) + " is missing beside it, and with it the names of its items";
    else if (!player.read)
        why = player.error;
    else if (!m_playerSaveFile.read(player.bytes, player.from))
        why = m_playerSaveFile.error();
    if (why.empty()) {
        m_known[PlayerFile] = player.identity;
        // Items are saved by the dictionary's indices: a copy that keeps dropped items keeps the
        // dictionary and its world with them.
        keepAsLoaded(m_playerSaveFile.dropped().empty()
                ? std::vector<std::size_t>{PlayerFile}
                : std::vector<std::size_t>{PlayerFile, WorldFile, DictionaryFile},
            m_playerSaveFile.warnings(), "player");
        for (const std::string& m : m_loadMessages)
            MessageLog::instance().addWarning(m);
        m_loadMessages.clear();
        return;
    }
    if (!player.read && m_worldFromFile)
        std::printf("error: %s\n", why.c_str());
    // Without its world the dictionary naming its items goes with it.
    const std::string message = "The saved player cannot be read (" + why + "); " +
        setAside(m_worldFromFile ? std::vector<std::size_t>{PlayerFile}
                                 : std::vector<std::size_t>{PlayerFile, DictionaryFile}) +
        " and a new player starts.";
    std::printf("error: %s: %s\n", playerPath, message.c_str());
    MessageLog::instance().addWarning(message);
}
