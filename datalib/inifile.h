#pragma once

#include "inimap.h"
#include "tsmstring.h"
#include "tsmstringarray.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

// The text of a file as the store writes it (inifile.cpp).
class CIniText;

// The in-memory store of one library or user data file: INI-style UTF-16LE text of sections and
// entries. It reads the whole file, answers look-ups, applies changes and writes the whole store
// back. Section keys are "[" + lower-case name + "]"; entry keys are lower case.
//
// Several programs may work on one file. A save of the store's own file holds an exclusive lock on
// the file from its look at the file to the new file's rename; when the file is no longer the one
// the store last read or wrote, the save reads it again, applies this store's changes since then
// to what it holds and writes that. Every read of a file is checked to have seen one version of it.
class CIniFile {
public:
    // The library's error routine: shows the error box of the language text with the detail and
    // throws the framework's user exception. The store raises every error through it.
    using ErrorRoutine = void (*)(unsigned int textId, const CTsmString& detail);
    // Null restores the built-in routine.
    static void setErrorRoutine(ErrorRoutine routine);

    // What tells one state of a file from another: a file replaced, rewritten or changed in place
    // differs in its identity, its size or its change time.
    struct DiskState {
        uint64_t dev = 0, ino = 0;
        int64_t size = 0, mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
        bool operator==(const DiskState&) const = default;
    };

    // What GetIniString gives for an entry that is present with an empty value.
    static const CTsmString ValueFoundButEmpty;

    // bibo: 1 for the library file's store, 0 for the user data file's store.
    explicit CIniFile(int bibo = 0);
    virtual ~CIniFile();
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    // Names the store after the file and loads it in place of what the store held; on an error the
    // store stays as it was.
    void Init(const CTsmString& path, int mustExist);
    // Adds the file's sections and entries to the store; the file name stays. A missing file
    // is an error only with mustExist. For a named store the entries added count as its changes.
    void Load(const CTsmString& path, int mustExist);
    // Starts reading the file into a store of the kind bibo says on a thread of its own, so that
    // the first Init or Load of the same path into an empty store of that kind takes it instead of
    // reading the file. It is taken only when the file is still the one read and the firm read
    // mode as it was; anything else, an error of the read included, leaves the load as it is.
    static void Prefetch(const CTsmString& path, int bibo);
    // The entry's value (ValueFoundButEmpty for an empty one) and 1; the default and 0 when the
    // section or the entry is missing.
    int GetIniString(const CTsmString& section, const CTsmString& key, CTsmString& value,
                     const CTsmString& def);
    // Sets the entry, creating its section; flush 1 writes the store to its own file.
    void WriteIniString(const CTsmString& section, const CTsmString& key, const CTsmString& value, int flush);
    // Writes the store: with an empty path to its own file (replaced as a whole, this store's
    // changes applied to the file as another program may have left it, and the store then holds
    // what was written); with a path to that file, created anew with newFile, else appended to.
    // With both filters not empty only the sections and entries they name are written.
    void Flush(const CTsmString& path = CTsmString(), const CTsmStringArray* sectionFilter = nullptr,
               const CTsmStringArray* entryFilter = nullptr, int newFile = 0);
    // The first entry in store order whose value equals the value, ignoring case. An empty key
    // filter takes any entry and gives the section's name as place; mode 1 takes entries whose key
    // ends with the filter and gives the key without it; any other mode takes the entry whose key
    // is the filter and gives the section's name. On a match value receives the stored spelling.
    int ValueIsUsed(const CTsmString& keyFilter, CTsmString& value, CTsmString& place, int mode);
    void DeleteSection(const CTsmString& section, int flush);
    // The values of the list section of a list kind, in store order.
    void GetValuesFromSection(int listKind, CTsmStringArray& values);
    // Every value of the section in store order; empty for a missing section.
    void GetValuesFromSection(const CTsmString& section, CTsmStringArray& values);
    // Adds the value under the prefix and the first free number from 1.
    void AddValueToSection(const CTsmString& section, const CTsmString& keyPrefix, const CTsmString& value,
                           int flush);
    void DeleteValueInSection(const CTsmString& value, const CTsmString& section, int flush);
    void DeleteKeyInSection(const CTsmString& key, const CTsmString& section, int flush);
    // "Version" of "BiboInfo", "?.??" when missing.
    void GetBiboVersion(CTsmString& version);
    const CTsmString& GetFileName() const { return m_strFileName; }

    // Whether this store is the user data file's: decided by the store's own flag.
    bool IsDatenDatei() const { return m_iBibo == 0; }

    // The firm library modes, set by marker lines in any file and shared by every store.
    static bool IsFirmReadMode();
    static bool IsFirmWriteMode();
    // Clears both, as unloading the library does.
    static void ResetFirmModes();
    // Puts both back as they were before a file was read only to be looked at.
    static void SetFirmModes(bool read, bool write);

    // Marker lines of the file format.
    static constexpr char16_t kCreateFirmMarker[] = u"[CreateMorvaneBib]";
    static constexpr char16_t kReadFirmMarker[] = u"[GetMorvaneBib]";
    static constexpr char16_t kDecodeMarker[] = u"[decode-wp-data]";
    static constexpr char16_t kEncodeMarker[] = u"[encode-wp-data]";
    // The byte that a save of a store's own file locks, far beyond any end of the file, with an
    // open file description lock (fcntl F_OFD_SETLK): saves of one file by several programs take
    // their turns on it (inifile.cpp, SaveLock).
    static constexpr int64_t kSaveLockByte = int64_t{1} << 40;
    // The first line of a file that holds quoted texts (inifile.cpp, the file format).
    static constexpr char16_t kQuotedMarker[] = u"; format 2: \"quoted\" texts carry \\ escapes";

private:
    // The entries of one section; their nodes live in the store's entry pool.
    using Entries = ini::Chains<QString>;
    struct Store {
        CIniMap<Entries> sections;
        ini::Pool<QString> entries;
        // The texts of the loads, whose characters the loaded keys and values share.
        std::vector<QString> buffers;
        // Whether the store may hold a text that a plain line cannot (inifile.cpp, the file
        // format): only then does a save look at each text.
        bool quoted = false;
        void clear()
        {
            sections.clear();
            entries.clear();
            buffers.clear();
            quoted = false;
        }
    };
    // A change of the store since its file was last read or written, kept so that a save can make
    // it again on the file as another program left it.
    struct Change {
        enum Kind : uint8_t {
            Write, // the entry set to the value
            RemoveSection,
            RemoveKey,
            RemoveValue, // the first entry of the value, ignoring case
            AddValue,    // under the key prefix and the first free number
            LoadedEntry, // read from a file: set unless the entry exists
            LoadedValue, // a bare value read from a file: added unless the section holds it
        };
        Kind kind;
        QString section; // the section's key
        QString key;     // the entry's key; the key prefix of AddValue
        QString value;
    };
    // Where setEntry put a value.
    struct Placed {
        int32_t section = -1, entry = -1; // -1: the section was refused
        bool changed = false;             // the entry is new or its value another
    };
    friend struct CIniFileTestAccess; // the tests' view of the store order
    // The firm modes as a load met them, for a load on a thread of its own (inifile.cpp).
    struct FirmModes {
        bool read = false;
        bool write = false;
    };
    friend struct CIniFilePrefetch;

    // Raises the error through the error routine; never returns.
    [[noreturn]] static void raise(unsigned int textId, const QString& detail);
    void requireFileName(const char16_t* detail) const;
    // Reads the text into the store; the text's characters become the store's (lowered keys are
    // written over the text in place). added: where to note the entries the text added.
    void parse(QString& text, FirmModes* firm = nullptr, std::vector<Change>* added = nullptr);
    // Reads the file into the store; the state of the file read, none when it is missing.
    std::optional<DiskState> loadFile(const CTsmString& path, int mustExist, std::vector<Change>* added);
    // Reads the whole file as one version of it (the text and its state), reading again while
    // another program changes it; raises an error when it does not hold still. regular: the
    // caller has just found a regular file at the path, which the first reading need not look at
    // again.
    static std::pair<QString, DiskState> readSteadily(const QString& path, bool regular = false);
    // The save of the store's own file.
    void saveOwnFile(const CTsmStringArray* sectionFilter, const CTsmStringArray* entryFilter, int newFile);

    // The operations on the maps, without the change log. Section keys are "[name]" lowered, entry
    // keys lowered.
    Placed setEntry(QStringView sectionKey, QStringView key, const QString& value);
    bool removeSection(QStringView sectionKey);
    bool removeKey(QStringView sectionKey, QStringView key);
    bool removeValue(QStringView sectionKey, const QString& value);
    // The first key of the prefix and a number from 1 that the section does not use; empty when
    // the numbers up to limit are all used.
    QString freeKey(QStringView sectionKey, const QString& prefix, qsizetype limit) const;
    // Makes the change again on what the store holds now.
    void replay(const Change& change);
    // The store of a prefetch of the path (Prefetch), when it may stand for a load now.
    std::optional<DiskState> takePrefetched(const CTsmString& path);
    // Waits until a prefetch's thread has done (the tests').
    static void finishPrefetch();
    // Writes the store in the file format; startsFile: the text starts the file (and carries its
    // marker lines); quote: texts that a plain line cannot hold are written quoted, which only a
    // file that starts with the marker reads (writesQuoted).
    void render(CIniText& out, const CTsmStringArray* sectionFilter, const CTsmStringArray* entryFilter,
                int newFile, bool startsFile, bool quote) const;
    // Whether a render writes quoted texts: the store may hold a text that a plain line cannot,
    // and does.
    bool writesQuoted(const CTsmStringArray* sectionFilter, const CTsmStringArray* entryFilter,
                      int newFile) const;
    // The sections in store order, written to out, or only counted without it; the texts that had
    // to be quoted (without out, counted until the first).
    size_t renderSections(CIniText* out, const CTsmStringArray* sectionFilter,
                          const CTsmStringArray* entryFilter, int newFile, bool quote) const;
    bool writesListSections(int newFile) const;
    void flushOwnFile() { Flush(); }
    Entries* findSection(QStringView section);
    Entries* sectionOfKey(QStringView sectionKey);
    const Entries* sectionOfKey(QStringView sectionKey) const;
    // A text of the store as a text of its own: one that shares a loaded file's characters is
    // copied, so that no caller keeps the whole file's text alive.
    QString handedOut(const QString& text) const;

    CTsmString m_strFileName;
    Store m_store;
    // The node of the section findSection found last: a caller reads the entries of one section
    // after the other, and a name compared with that section's key costs less than one lowered
    // and hashed. Only a hint, checked at each use.
    mutable std::atomic<int32_t> m_lastSection{-1};
    int m_iBibo;
    std::mutex m_csWrite;
    // The own file as the store last read or wrote it; none when there was none.
    std::optional<DiskState> m_base;
    // The changes since then.
    std::vector<Change> m_changes;
    // How long a save waits for another program's save of the file, in milliseconds.
    static int s_lockWaitMs;
};
