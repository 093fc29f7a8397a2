#pragma once

#include "option.h"
#include "optionids.h"

#include <QHash>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// The program options by id, and the run-time warning flags. Owns its options.
class COptionsManager {
public:
    COptionsManager() = default;
    COptionsManager(const COptionsManager&) = delete;
    COptionsManager& operator=(const COptionsManager&) = delete;
    virtual ~COptionsManager();

    // Defines every option with its default and reads it from the library file; OPT_Classic
    // becomes 1. A failure raises error 3437.
    void LoadOptions();
    // Writes every option with the save flag and then the file; a failure shows error 3104.
    void SaveOptions();

    // The value by id. An id without an option raises 3440 ("Option %u not found !"); a value of
    // another type raises 3439. The report folders and programs (OPT_VorlagenDir to
    // OPT_StdErgReport) have their placeholders replaced; the lists of seven (OPT_ZKostenElektrisch
    // to OPT_ZKostenWP, OPT_ZKostenZET) read as the sum of their numbers; OPT_WarnVorlauf1 reads 1
    // only while its warning flag is set.
    void GetStringOption(uint16_t id, CTsmString& out);
    int32_t GetLongOption(uint16_t id, int32_t& out);
    int32_t GetLongOption(uint16_t id);
    float GetFloatOption(uint16_t id, float& out);
    float GetFloatOption(uint16_t id);
    fw::Variant* GetOptionValue(uint16_t id);

    // Set the value without saving; an id without an option is ignored. A list of seven takes
    // the value as its sixth number.
    void SetLongOption(uint16_t id, int32_t value);
    void SetFloatOption(uint16_t id, float value);
    void SetOptionValue(uint16_t id, const CTsmString* text);

    // Deletes the key from section "Optionen" of the write target and restores the option's
    // default, or the library file's value when it still holds the key.
    void ResetOption(uint16_t id, bool flush);

    COption* FindOption(uint16_t id);
    void AddStringOption(uint16_t id, const CTsmString& key, const CTsmString& def, bool saveFlag);
    void AddLongOption(uint16_t id, const CTsmString& key, int32_t def, bool saveFlag);
    void AddFloatOption(uint16_t id, const CTsmString& key, float def, bool saveFlag);
    void DeleteAllOptions();

    // Seven "#"-terminated whole numbers; a text without "#" is the sixth number.
    static void ParseZusatzKosten(const CTsmString& text, int32_t values[7]);

    // Run-time warning flags by option id; 1 when none was set.
    void SetWarnStatus(int id, int flag);
    int GetWarnStatus(int id) const;
    void ResetWarnStatus();

    // Where the placeholders "{DataDir}", "{UserDir}" and "{DocApp}" point. The application sets
    // them; by default the data folder is the data library's and the other two are empty.
    struct Pfade {
        std::function<CTsmString()> dataDir;
        std::function<CTsmString()> userDir;
        std::function<CTsmString()> docOpenCommand;
    };
    static void SetPfade(Pfade pfade);

private:
    void InitDefaults();
    void add(std::unique_ptr<COption> option);
    COption& option(uint16_t id);

    std::map<uint16_t, std::unique_ptr<COption>> m_options;
    QHash<int, int> m_warnStatus;
};

// The application's options.
COptionsManager* GetOptionsManager();
