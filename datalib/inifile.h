#pragma once

#include "inimap.h"
#include "tsmstring.h"
#include "tsmstringarray.h"

#include <mutex>
#include <vector>

// The text of a file as the store writes it (inifile.cpp).
class CIniText;

// The in-memory store of one library or user data file: INI-style UTF-16LE text of sections and
// entries. It reads the whole file, answers look-ups, applies changes and writes the whole store
// back. Section keys are "[" + lower-case name + "]"; entry keys are lower case.
class CIniFile {
public:
    // The library's error routine: shows the error box of the language text with the detail and
    // throws the framework's user exception. The store raises every error through it.
    using ErrorRoutine = void (*)(unsigned int textId, const CTsmString& detail);
    // Null restores the built-in routine.
    static void setErrorRoutine(ErrorRoutine routine);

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
    // is an error only with mustExist.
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
    // Writes the store: with an empty path to its own file (replaced as a whole); with a path to
    // that file, created anew with newFile, else appended to. With both filters not empty only
    // the sections and entries they name are written.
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

    // Marker lines of the file format.
    static constexpr char16_t kCreateFirmMarker[] = u"[CreateMorvaneBib]";
    static constexpr char16_t kReadFirmMarker[] = u"[GetMorvaneBib]";
    static constexpr char16_t kDecodeMarker[] = u"[decode-wp-data]";
    static constexpr char16_t kEncodeMarker[] = u"[encode-wp-data]";

private:
    // The entries of one section; their nodes live in the store's entry pool.
    using Entries = ini::Chains<QString>;
    struct Store {
        CIniMap<Entries> sections;
        ini::Pool<QString> entries;
        // The texts of the loads, whose characters the loaded keys and values share.
        std::vector<QString> buffers;
        void clear()
        {
            sections.clear();
            entries.clear();
            buffers.clear();
        }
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
    // written over the text in place).
    void parse(QString& text, FirmModes* firm = nullptr);
    // The store of a prefetch of the path (Prefetch), when it may stand for a load now.
    bool takePrefetched(const CTsmString& path);
    // Waits until a prefetch's thread has done (the tests').
    static void finishPrefetch();
    // Writes the store in the file format after what the text holds; startsFile: the text starts
    // the file.
    void render(CIniText& out, const CTsmStringArray* sectionFilter, const CTsmStringArray* entryFilter,
                int newFile, bool startsFile) const;
    // About the code units render writes.
    size_t renderSizeHint() const;
    bool writesListSections(int newFile) const;
    void flushOwnFile() { Flush(); }
    Entries* findSection(QStringView section);
    // A text of the store as a text of its own: one that shares a loaded file's characters is
    // copied, so that no caller keeps the whole file's text alive.
    QString handedOut(const QString& text) const;

    CTsmString m_strFileName;
    Store m_store;
    int m_iBibo;
    std::mutex m_csWrite;
};
