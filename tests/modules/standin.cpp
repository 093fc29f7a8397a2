// A stand-in module library for the proxies' tests: configurable answers, recorded calls.
// Built as several libraries (see CMakeLists.txt): STANDIN_SOLAR gives ordinal 3 the solar
// signature, otherwise the report one; STANDIN_NO_ORDINAL3 and STANDIN_NO_VERSION leave out
// those exports.

#include "standincontrol.h"

#include <framework/moduleabi.h>

#ifdef STANDIN_RECORDS
#include <datalib/datenconsumer.h>
#include <datalib/tsmdatenprovider.h>
#endif

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// Answers a program's module calls from one shared state and writes each ordinal call down as a
// line of text. A test first fills that state through the standin_ exports, the program then calls
// the ordinals, and the test reads the log back. Ordinal 1 looks for a configured answer first and
// falls back to store mode or fixed defaults, while ordinals 2 to 4 return configured values or
// results. Initialisation commands must come before the report run and resource lookups, because
// they deliver the host pointers both use.
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Answer {
    int32_t ok = 1;
    std::u16string text;
};

struct Value {
    int32_t ok = 1;
    int32_t type = 0;
    uint32_t bits = 0;
    std::u16string text;
};

// The member initialisers are the reset state, since standin_reset assigns a fresh State. A new
// member therefore needs its default here.
struct State {
    // The high word is 4 and the low word 7, which reads as version 4.7.
    uint32_t ms = 0x00040007;
    uint32_t ls = 0;
    std::map<uint32_t, Answer> answers;
    std::map<uint32_t, Value> values;
    int32_t result3 = 1;
    int32_t result4 = 1;
    std::vector<uint32_t> requests;
    int32_t endStatus = 0;
    bool sendEnd = true;
    // Store mode: the solar commands keep what they are given and answer with it.
    bool store = false;
    // The key is system and destination joined by "|", as stored() builds it for commands 15 and
    // 16.
    std::map<std::u16string, std::vector<std::u16string>> gains;
    // Rows are kept as unsplit "#" texts under the collector's name and are split only when
    // answered.
    std::map<std::u16string, std::vector<std::u16string>> yields;
    std::u16string log;
    // Both hosts are borrowed from the caller, never freed here, and must stay alive while
    // commands can still use them.
    const TsmResourceHost* resources = nullptr;
    const TsmReportHost* report = nullptr;
};

State& state()
{
    static State s;
    return s;
}

// Widens byte by byte without decoding, so it suits ASCII only; the callers pass decimal numbers.
std::u16string u16(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

std::u16string text(const uint16_t* data, uint32_t length)
{
    if (!data)
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(data), length);
}

std::u16string text(const TsmText* t)
{
    return t ? text(t->data, t->length) : std::u16string();
}

// The text goes through the receiver's own assign callback, so the module never handles the
// receiver's buffer. A missing target or callback is skipped silently.
void setText(TsmText* t, const std::u16string& s)
{
    if (t && t->assign)
        t->assign(t, reinterpret_cast<const uint16_t*>(s.data()), static_cast<uint32_t>(s.size()));
}

// Gives "type|value", the tail of the log lines for ordinals 3 and 4. Floats get the six decimals
// of std::to_string, so 1.5 is logged as 1.500000, and tests must expect that form.
std::u16string valueText(const TsmValue* v)
{
    if (!v)
        return u"null";
    std::string n;
    switch (v->type) {
    case TSM_VALUE_STRING:
        return u16(std::to_string(v->type)) + u"|" + text(&v->text);
    case TSM_VALUE_FLOAT:
        n = std::to_string(v->number.f);
        break;
    case TSM_VALUE_INT:
    case TSM_VALUE_LONG:
    case TSM_VALUE_BOOL:
        n = std::to_string(v->number.i);
        break;
    default:
        n = std::to_string(v->number.u);
        break;
    }
    return u16(std::to_string(v->type)) + u"|" + u16(n);
}

void log(const std::u16string& line)
{
    state().log += line;
    state().log += u"\n";
}

// The fields of an argument text.
std::vector<std::u16string> fields(const std::u16string& in)
{
    static const std::u16string sep = u"\u00A7#\u00A7";
    std::vector<std::u16string> out;
    size_t start = 0;
    // A field counts only when a separator follows it, as joined() writes it; text after the last
    // separator is dropped. With "a" and "b" each followed by a separator the result is two
    // fields, and without the final one only "a".
    for (size_t pos; (pos = in.find(sep, start)) != std::u16string::npos; start = pos + sep.size())
        out.push_back(in.substr(start, pos - start));
    return out;
}

// The host's address arrives as decimal digits in the argument text. Text without leading digits
// converts to 0 and so gives a null pointer, which the users of the hosts check for.
template <class T> const T* address(const std::u16string& field)
{
    const std::string digits(field.begin(), field.end());
    return reinterpret_cast<const T*>(static_cast<uintptr_t>(std::strtoull(digits.c_str(), nullptr, 10)));
}

std::u16string joined(const std::vector<std::u16string>& values)
{
    std::u16string out;
    for (const auto& v : values)
        out += v + u"\u00A7#\u00A7";
    return out;
}

// The fields of a row text "t#y1#...#y12#".
std::vector<std::u16string> rowFields(const std::u16string& row)
{
    std::vector<std::u16string> out;
    size_t start = 0;
    for (size_t pos; (pos = row.find(u'#', start)) != std::u16string::npos; start = pos + 1)
        out.push_back(row.substr(start, pos - start));
    return out;
}

// The answer of a solar command in store mode: gains by system and destination (15, 16),
// collector yield rows by collector (39, 40) and the yields of the first row at or above a
// temperature, else of the last row (32); every other command succeeds with nothing.
int32_t stored(uint32_t command, const std::u16string& input, std::u16string& out)
{
    State& s = state();
    const auto f = fields(input);
    const std::u16string name = f.empty() ? std::u16string() : f[0];
    switch (command) {
    case 15:
        // Looking up an unknown key adds an empty list, so the answer is an empty text and still a
        // success.
        out = f.size() > 1 ? joined(s.gains[name + u"|" + f[1]]) : std::u16string();
        return 1;
    case 16:
        if (f.size() < 2)
            return 0;
        // The first two fields form the key and only the rest is stored. The size check above
        // keeps begin() + 2 within the list.
        s.gains[name + u"|" + f[1]] = std::vector<std::u16string>(f.begin() + 2, f.end());
        return 1;
    case 39:
        for (const auto& row : s.yields[name])
            out += joined(rowFields(row));
        return 1;
    case 40:
        // Replaces all rows of the collector. Without any fields the offset stays 0, so the range
        // is empty and not out of bounds.
        s.yields[name] = std::vector<std::u16string>(f.begin() + (f.empty() ? 0 : 1), f.end());
        return 1;
    case 32: {
        const auto& rows = s.yields[name];
        if (rows.empty() || f.size() < 2) {
            out = u"no yields";
            return 0;
        }
        const auto number = [](const std::u16string& text) {
            return std::strtoul(std::string(text.begin(), text.end()).c_str(), nullptr, 10);
        };
        // Starts with the last row as the fallback for a temperature above all rows.
        auto row = rowFields(rows.back());
        for (const auto& r : rows) {
            const auto rf = rowFields(r);
            // Takes the first match in stored order, so rows must come in ascending temperature.
            // With rows 35, 45 and 55, a request for 40 gives row 45 and one for 60 keeps row 55.
            if (!rf.empty() && number(rf[0]) >= number(f[1])) {
                row = rf;
                break;
            }
        }
        // Leaves out the leading temperature, so the caller gets only the yields.
        out = joined(std::vector<std::u16string>(row.begin() + (row.empty() ? 0 : 1), row.end()));
        return 1;
    }
    default:
        return 1;
    }
}

#ifdef STANDIN_RECORDS
// A record of the program's data provider that the solar module reads and writes.
class Satz : public IDatenConsumer {
public:
    explicit Satz(std::vector<uint16_t> ids) : m_ids(std::move(ids)) {}
    void GetDatenIDs(CWordArray& ids) override
    {
        for (uint16_t id : m_ids)
            ids.append(id);
    }
    void init(CTsmwerteListe&) override {}

private:
    std::vector<uint16_t> m_ids;
};

// As the solar module does when it is told a solar system (14) or a collector (49): their records
// are loaded into the program's data provider.
void ladeSatz(uint32_t command, const std::u16string& input)
{
    const auto f = fields(input);
    if (f.empty() || f[0].empty())
        return;
    Satz satz(
        command == 14
            ? std::vector<uint16_t>{DID_KFlaeche, DID_KNeigung, DID_KAusrichtung, DID_SolSollTemp,
                                    DID_SolTauschVerlust, DID_SolSollTempH, DID_SolTauschVerlustH,
                                    DID_SolTauschVerlustE, DID_SolStdErtragWawa, DID_SolStdErtragHeiz,
                                    DID_SolStdErtragErde, DID_SolKollBez, DID_PufferVolumen, DID_PufferUeTemp}
            : std::vector<uint16_t>{DID_KollektorTyp, DID_DatenKNeigung, DID_DatenKAusrichtung, DID_daten});
    // A failed load must not change the command's answer or let an exception leave through the C
    // interface.
    try {
        CTsmdatenProvider::get().fill(satz, CTsmString(QString::fromStdU16String(f[0])));
    } catch (...) {
        // A program without its data provider: nothing to load.
    }
}
#endif

} // namespace

#ifndef STANDIN_NO_VERSION
STANDIN_EXPORT void tsm_file_version(uint32_t* ms, uint32_t* ls)
{
    *ms = state().ms;
    *ls = state().ls;
}
#endif

STANDIN_EXPORT int32_t tsm_ordinal_1(uint32_t command, const TsmText* in, TsmText* out)
{
    State& s = state();
    const std::u16string input = text(in);
    // Logged before any work, so the call's line stands ahead of the "R" lines it causes.
    log(u"1|" + u16(std::to_string(command)) + u"|" + input);
    const bool init = command == 11 || command == 1396 || command == 151;
#ifdef STANDIN_RECORDS
    if (s.store && (command == 14 || command == 49))
        ladeSatz(command, input);
#endif
    if (init) {
        const auto f = fields(input);
        // Each initialisation replaces the resource host, but only 151 touches the report host, so
        // a later 11 or 1396 keeps the earlier one.
        s.resources = f.size() > 0 ? address<TsmResourceHost>(f[0]) : nullptr;
        if (command == 151)
            s.report = f.size() > 1 ? address<TsmReportHost>(f[1]) : nullptr;
    }
    if (command == 159 && s.report) {
        // The callback runs inside this loop over the live list, so it must not change the
        // requests or reset the state.
        for (uint32_t id : s.requests) {
            log(u"R|" + u16(std::to_string(id)) + u"|0");
            s.report->request(s.report->context, id, 0);
        }
        if (s.sendEnd) {
            log(u"R|0|" + u16(std::to_string(s.endStatus)));
            s.report->request(s.report->context, 0, s.endStatus);
        }
    }
    auto it = s.answers.find(command);
    // A configured answer wins over store mode, which lets a test force a failure for a single
    // command.
    if (it == s.answers.end() && s.store) {
        std::u16string answer;
        const int32_t ok = stored(command, input, answer);
        setText(out, answer);
        return ok;
    }
    if (it == s.answers.end()) {
        if (init || command == 159)
            return 1;
        setText(out, u"unknown command " + u16(std::to_string(command)));
        return 0;
    }
    setText(out, it->second.text);
    return it->second.ok;
}

// An unknown id leaves the value untouched. A configured one is filled in even when its result is
// a failure. Number bits are passed on raw, so a float 1.5 is configured as 0x3FC00000.
STANDIN_EXPORT int32_t tsm_ordinal_2(uint32_t id, TsmValue* value)
{
    log(u"2|" + u16(std::to_string(id)));
    auto it = state().values.find(id);
    if (it == state().values.end())
        return 0;
    value->type = it->second.type;
    value->number.u = it->second.bits;
    if (it->second.type == TSM_VALUE_STRING)
        setText(&value->text, it->second.text);
    return it->second.ok;
}

#ifndef STANDIN_NO_ORDINAL3
#ifdef STANDIN_SOLAR
// The value is only logged, not kept, so ordinal 2 does not return it later.
STANDIN_EXPORT int32_t tsm_ordinal_3(const TsmText* names, uint32_t id, const TsmValue* value, int32_t flush)
{
    log(u"3|" + text(names) + u"|" + u16(std::to_string(id)) + u"|" + valueText(value) + u"|" +
        u16(std::to_string(flush)));
    return state().result3;
}
#else
STANDIN_EXPORT int32_t tsm_ordinal_3(uint32_t id, const TsmValue* value)
{
    log(u"3|" + u16(std::to_string(id)) + u"|" + valueText(value));
    return state().result3;
}
#endif
#endif

STANDIN_EXPORT int32_t tsm_ordinal_4(uint32_t id, const TsmValue* value)
{
    log(u"4|" + u16(std::to_string(id)) + u"|" + valueText(value));
    return state().result4;
}

// Also forgets the host pointers and stored gains and yields, so the module needs a new
// initialisation before it can make requests or find resources.
STANDIN_EXPORT void standin_reset()
{
    state() = State();
}

// Switching off keeps the stored gains and yields; they answer again once it is switched on.
STANDIN_EXPORT void standin_set_store(int32_t on)
{
    state().store = on != 0;
}

STANDIN_EXPORT void standin_set_version(uint32_t ms, uint32_t ls)
{
    state().ms = ms;
    state().ls = ls;
}

STANDIN_EXPORT void standin_set_answer(uint32_t command, int32_t ok, const uint16_t* data, uint32_t length)
{
    state().answers[command] = Answer{ok, text(data, length)};
}

STANDIN_EXPORT void standin_set_value(uint32_t id, int32_t ok, int32_t type, uint32_t bits,
                                      const uint16_t* data, uint32_t length)
{
    state().values[id] = Value{ok, type, bits, text(data, length)};
}

// Any ordinal other than 3 sets the result of ordinal 4.
STANDIN_EXPORT void standin_set_result(int32_t ordinal, int32_t ok)
{
    (ordinal == 3 ? state().result3 : state().result4) = ok;
}

// The ids are copied, so the caller's array may go away afterwards.
STANDIN_EXPORT void standin_set_requests(const uint32_t* ids, uint32_t count, int32_t endStatus)
{
    state().requests.assign(ids, ids + count);
    state().endStatus = endStatus;
}

STANDIN_EXPORT void standin_set_end(int32_t send)
{
    state().sendEnd = send != 0;
}

// The pointer leads into the live log and the length counts UTF-16 units. Copy the text before the
// next logged call or reset, which may move or free it.
STANDIN_EXPORT const uint16_t* standin_log(uint32_t* length)
{
    *length = static_cast<uint32_t>(state().log.size());
    return reinterpret_cast<const uint16_t*>(state().log.data());
}

STANDIN_EXPORT int32_t standin_resource_size(const char* type, uint32_t id)
{
    const TsmResourceHost* host = state().resources;
    if (!host)
        return -1;
    const void* data = nullptr;
    uint32_t size = 0;
    if (!host->find(host->context, type, id, &data, &size))
        return -1;
    return static_cast<int32_t>(size);
}
