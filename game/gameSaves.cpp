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
// is moved, never followed), so that the next save cannot overwrite them. False when any could not
// be moved; suffix is then empty, and stays empty when nothing was there any more.
bool keepAside(const std::vector<std::string>& paths, std::string& suffix)
{
    std::vector<std::pair<std::string, std::string>> moves;
    for (const std::string& p : paths)
        if (pathPresent(p))
            moves.emplace_back(p, p);
    suffix.clear();
    if (moves.empty())
        return true;
    std::string why;
    suffix = placeNumbered(moves, ".unreadable-", why);
    if (suffix.empty())
        std::printf("error: %s\n", why.c_str());
    return !suffix.empty();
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
    m_lockedLate = !m_saveLock.acquire(saveFolder, why);
    if (m_lockedLate) {
        m_loadMessages.push_back("This run cannot save for now: " + why + ". Each save tries again.");
        std::printf("error: %s\n", m_loadMessages.back().c_str());
    } else {
        recoverSaveSet(saveSetPaths(), &m_loadMessages);
    }
    // The newest whole set: a save cut short that the start could not finish is read from its
    // temporaries, which the save that takes the lock puts in place.
    const std::vector<std::string> from = newestSaveSet(saveSetPaths());
    for (std::size_t i = 0; i < SetFiles; ++i) {
        m_seen[i] = SeenFile();
        m_seen[i].from = from[i];
    }
    if (from != saveSetPaths())
        std::printf("%s: a save cut short is read from %s; it is put in place before this run saves\n", worldPath,
            from[WorldFile].c_str());
    readSeen(PlayerFile, PlayerSaveFile::maxFileBytes);
    if (!pathPresent(from[WorldFile]) || !loadSavedWorld())
        makeNewWorld();
    m_worldLoaded.store(true, std::memory_order_release);
}

void Game::readSeen(std::size_t file, std::uint64_t maxBytes)
{
    SeenFile& seen = m_seen[file];
    if (!pathPresent(seen.from))
        return;
    // A save file is read through a link, as it always was; a temporary never is.
    seen.read = loadSaveFile(seen.from, maxBytes, seen.bytes, seen.error, seen.from == saveSetPaths()[file]);
    seen.present = true;
}

bool Game::seenStill(std::size_t file) const
{
    const SeenFile& seen = m_seen[file];
    const std::string path = saveSetPaths()[file];
    if (!seen.present)
        return !pathPresent(path);
    // What could not be read is not known by its bytes: it is moved aside as the start said.
    return !seen.read || amb::fileHolds(path, seen.bytes.data(), seen.bytes.size(), true);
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
    if (std::exchange(m_lockedLate, false))
        takeOverFolder();
    for (const std::string& m : std::exchange(m_loadMessages, {}))
        MessageLog::instance().addWarning(m);
    return true;
}

void Game::takeOverFolder()
{
    // The start read the folder without the lock: what it holds now is decided against what this
    // run loaded, and nothing else is saved over.
    std::array<bool, SetFiles> changed{};
    for (std::size_t i = 0; i < SetFiles; ++i)
        changed[i] = !seenStill(i);
    for (const std::vector<std::size_t>& files : std::exchange(m_asideLater, {})) {
        bool same = true;
        for (std::size_t f : files)
            same = same && !changed[f];
        if (!same)
            continue;
        const std::vector<std::string> paths = pathsOf(files);
        std::string aside;
        const bool moved = keepAside(paths, aside);
        m_savesRefused = m_savesRefused || !moved;
        m_loadMessages.push_back(!moved ? "The saved files that could not be read could not be moved aside."
                : aside.empty()
                ? "The saved files that could not be read are gone from " + std::string(saveFolder) + "/."
                : "The saved files that could not be read were kept as " + copyNames(paths, aside) + ".");
    }
    if (std::find(changed.begin(), changed.end(), true) != changed.end())
        keepFound();
    for (const AsLoadedLater& later : std::exchange(m_asLoadedLater, {}))
        copyAsLoaded(later.files, later.warnings, later.what.c_str());
    forgetSeen();
}

void Game::keepFound()
{
    std::array<amb::StreamData, SetFiles> found;
    std::vector<CopiedFile> files;
    const std::vector<std::string> paths = saveSetPaths();
    const std::uint64_t maxBytes[SetFiles] = {
        PlayerSaveFile::maxFileBytes, m_worldSaveFile.maxFileBytes(), AssetDictionary::maxFileBytes};
    for (std::size_t i = 0; i < SetFiles; ++i) {
        std::string why;
        // What is no file (a link to nothing, a FIFO) holds no save to keep.
        const bool read = loadSaveFile(paths[i], maxBytes[i], found[i], why);
        files.push_back({paths[i], read ? &found[i] : nullptr});
    }
    KeptCopy copy;
    std::string why;
    std::string message = "The save folder holds files this run did not load (another copy of the game saved "
                          "there, or a save cut short was finished): ";
    if (keepCopies(files, ".kept-", false, copy, why)) {
        message += "they were kept as " + copyNames(paths, copy.suffix) + " before this run saves.";
    } else {
        m_savesRefused = true;
        message += "they could not be copied aside (" + why + "), so this run will not save over them.";
    }
    std::printf("warning: %s\n", message.c_str());
    m_loadMessages.push_back(message);
}

void Game::forgetSeen()
{
    for (SeenFile& seen : m_seen)
        seen.bytes = amb::StreamData();
}

std::string Game::setAside(const std::vector<std::size_t>& files, const std::string& named)
{
    // Without the folder's lock nothing is moved: another copy may be using the files. They are
    // moved once this run holds the lock, before it saves.
    if (m_lockedLate) {
        m_asideLater.push_back(files);
        return "it stays in place until this run can use the save folder, and is moved aside before it saves";
    }
    std::string aside;
    const bool moved = keepAside(pathsOf(files), aside);
    m_savesRefused = m_savesRefused || !moved;
    return !moved ? std::string("it could not be moved aside, so this run will not save over it")
                  : "it was kept as " + named + aside;
}

void Game::copyAsLoaded(
    const std::vector<std::size_t>& files, const std::vector<std::string>& warnings, const char* what)
{
    if (warnings.empty())
        return;
    // The log says it in words of its own: the console's "warning: " goes.
    const std::string first =
        warnings.front().rfind("warning: ", 0) == 0 ? warnings.front().substr(9) : warnings.front();
    std::string message = std::string("The saved ") + what + " did not load as it was: " + first +
        (warnings.size() > 1 ? " (and " + std::to_string(warnings.size() - 1) + " more)" : std::string()) + ". ";
    // The bytes that were loaded: the folder may hold others by the time the lock is taken.
    std::vector<CopiedFile> copied;
    for (std::size_t f : files)
        copied.push_back({saveSetPaths()[f], m_seen[f].read ? &m_seen[f].bytes : nullptr});
    KeptCopy copy;
    std::string why;
    if (m_lockedLate) {
        m_asLoadedLater.push_back({files, warnings, what});
        message += "The files as they were are copied aside before this run saves.";
    } else if (keepCopies(copied, ".as-loaded-", true, copy, why)) {
        message += (copy.reused ? "The files as they were are still kept as " : "The files as they were are kept as ") +
            copyNames(pathsOf(files), copy.suffix) + ".";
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
    readSeen(WorldFile, m_worldSaveFile.maxFileBytes());
    readSeen(DictionaryFile, AssetDictionary::maxFileBytes);
    const SeenFile& world = m_seen[WorldFile];
    SeenFile& dictionary = m_seen[DictionaryFile];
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
        copyAsLoaded({PlayerFile, WorldFile, DictionaryFile}, m_worldSaveFile.warnings(), "world");
        return m_worldFromFile = true;
    }
    m_dictionary = AssetDictionary(&m_world);
    // The player's items are named through that dictionary: the player goes aside with it.
    const std::string message = "The saved world cannot be read (" + why + "); " +
        setAside({PlayerFile, WorldFile, DictionaryFile}, worldPath) + " and a new world was made.";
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
    // Holding the lock, the folder is this run's: what was read is not needed any more.
    if (!m_lockedLate)
        forgetSeen();
}

void Game::loadSavedPlayer()
{
    SeenFile& player = m_seen[PlayerFile];
    std::string why;
    if (!m_worldFromFile)
        why = std::string(worldPath) + " is missing beside it, and with it the names of its items";
    else if (!player.read)
        why = player.error;
    else if (!m_playerSaveFile.read(player.bytes, player.from))
        why = m_playerSaveFile.error();
    if (why.empty()) {
        // Items are saved by the dictionary's indices: a copy that keeps dropped items keeps the
        // dictionary and its world with them.
        copyAsLoaded(m_playerSaveFile.dropped().empty()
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
    const std::string message = "The saved player cannot be read (" + why + "); " + setAside({PlayerFile}, playerPath) +
        " and a new player starts.";
    std::printf("error: %s: %s\n", playerPath, message.c_str());
    MessageLog::instance().addWarning(message);
}
