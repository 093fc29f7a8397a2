/*
 * Keeps one process-wide state object and answers list and entry queries from two ini stores, the
 * user data file and the library file. Init has to succeed first; the file setters then fill the
 * stores, and m_iBiboZiel decides which one GetZielDatei hands out. Operations that can fail run
 * inside guarded, which turns a raised error into the result 0. The three store accessors are not
 * guarded themselves, so their error reaches the caller.
 */
#include "tsmglobapp.h"

#include "globerror.h"

#include <framework/fileexception.h>
#include <framework/resourcemodule.h>
#include <framework/userexception.h>

#include <new>

namespace {

std::unique_ptr<CTsmglobApp>& instanceSlot()
{
    // Built on the first call. The slot is returned by reference so that install can exchange the
    // object behind it.
    static std::unique_ptr<CTsmglobApp> app = std::make_unique<CTsmglobApp>();
    return app;
}

// Runs the operation; a failure has shown its box already and gives 0.
template <class F> int guarded(F&& operation)
{
    // Other exception types pass through to the caller. Nothing is rolled back: what the operation
    // changed before the throw stays changed.
    try {
        operation();
        return 1;
    } catch (const fw::UserException&) {
    } catch (const fw::FileException&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}

} // namespace

CTsmglobApp::CTsmglobApp() = default;

CTsmglobApp::~CTsmglobApp()
{
    // Called without a store object, so it also takes effect when a state handed back by install
    // is destroyed while its successor is in use.
    CIniFile::ResetFirmModes();
}

CTsmglobApp& CTsmglobApp::theApp()
{
    return *instanceSlot();
}

std::unique_ptr<CTsmglobApp> CTsmglobApp::install(std::unique_ptr<CTsmglobApp> app)
{
    std::unique_ptr<CTsmglobApp> old = std::move(instanceSlot());
    // A null argument gets a fresh state, so the slot is filled again and theApp can dereference
    // it. References taken from theApp earlier still point to the old object and last only as long
    // as the returned pointer.
    instanceSlot() = app ? std::move(app) : std::make_unique<CTsmglobApp>();
    return old;
}

void CTsmglobApp::requireInit(const char16_t* operation) const
{
    if (!m_iInitialisiert)
        ThrowGlobError(txt::GlobalAppNotInitialized, CTsmString(u"CTsmglobApp::") + CTsmString(operation));
}

int CTsmglobApp::Init(std::shared_ptr<fw::ResourceModule> resources, QWidget* mainWnd, int network)
{
    // A repeated call succeeds without looking at its arguments; the first resource module stays.
    if (m_iInitialisiert)
        return 1;
    guarded([&] {
        if (network != 0)
            ThrowGlobError(txt::GlobalUnknownError, u"CTsmglobApp::Init(NoNet)");
        if (!resources)
            ThrowGlobError(txt::NullParameter, u"CTsmglobApp::Init(res)");
        fw::setCurrentResourceModule(std::move(resources));
        // Set as the last step, after both checks, so the flag doubles as the result and guarded's
        // own return value is not needed.
        m_iInitialisiert = 1;
    });
    return m_iInitialisiert;
}

int CTsmglobApp::SetDatenDir(const CTsmString& folder)
{
    return guarded([&] {
        requireInit(u"SetDatenDir");
        m_strDatenDir = folder;
    });
}

int CTsmglobApp::GetDatenDir(CTsmString& folder)
{
    return guarded([&] {
        requireInit(u"GetDatenDir");
        folder = m_strDatenDir;
    });
}

int CTsmglobApp::SetDatenDatei(const CTsmString& path)
{
    return guarded([&] {
        requireInit(u"SetDatenDatei");
        m_DatenDatei.Init(path, 0);
    });
}

int CTsmglobApp::LoadDatenDatei(const CTsmString& path)
{
    return guarded([&] {
        requireInit(u"LoadDatenDatei");
        // If loading throws, Flush is not reached and nothing is written back.
        m_DatenDatei.Load(path, 1);
        // Written back at once, so a single-byte file becomes UTF-16.
        m_DatenDatei.Flush();
    });
}

int CTsmglobApp::SetBiboDatei(const CTsmString& path, int writeTarget)
{
    return guarded([&] {
        requireInit(u"SetBiboDatei");
        m_BiboDatei.Init(path, 1);
        // Changed only after the library has loaded, so a failed call keeps the former write
        // target. IstBiboZiel compares with 1: a value of 2 would leave the user data file as the
        // target.
        m_iBiboZiel = writeTarget;
    });
}

int CTsmglobApp::GetBiboDateiname(CTsmString& path)
{
    path = m_BiboDatei.GetFileName();
    return 1;
}

int CTsmglobApp::DatenGeladen() const
{
    return !m_DatenDatei.GetFileName().isEmpty() && !m_BiboDatei.GetFileName().isEmpty() ? 1 : 0;
}

CIniFile& CTsmglobApp::GetZielDatei(const char16_t* operation)
{
    requireInit(operation);
    return IstBiboZiel() ? m_BiboDatei : m_DatenDatei;
}

CIniFile& CTsmglobApp::GetBiboDatei(const char16_t* operation)
{
    requireInit(operation);
    return m_BiboDatei;
}

CIniFile& CTsmglobApp::GetDatenDatei(const char16_t* operation)
{
    requireInit(operation);
    return m_DatenDatei;
}

int CTsmglobApp::GetStringListe(TKorvexListID kind, int bibo, CTsmStringArray& values)
{
    // Cleared before the init check, so a call before Init leaves an empty list rather than old
    // names.
    values.clear();
    return guarded([&] {
        CIniFile& ziel = GetZielDatei(u"GetStringListe");
        if (!bibo) {
            ziel.GetValuesFromSection(kind, values);
            return;
        }
        m_BiboDatei.GetValuesFromSection(kind, values);
        if (IstBiboZiel())
            return;
        // Here the write target is the user data file. Its names go behind the library's without
        // comparison, so a name held by both appears twice.
        CTsmStringArray user;
        ziel.GetValuesFromSection(kind, user);
        values.append(user);
    });
}

int CTsmglobApp::GetIniString(const CTsmString& section, const CTsmString& key, CTsmString& value,
                              const CTsmString& def)
{
    const int ok = guarded([&] {
        // Collected in a local and assigned last, so value and def may be the same object.
        CTsmString found;
        GetZielDatei(u"GetIniString").GetIniString(section, key, found, CTsmString());
        // The library answers itself when it is the write target.
        if (found.isEmpty() && !IstBiboZiel())
            m_BiboDatei.GetIniString(section, key, found, CTsmString());
        // An entry that is present but empty arrives as the marker ValueFoundButEmpty, not as an
        // empty text, and so stops the search. With such an entry in the user data file, neither
        // the library nor def is used and the result is empty; with no entry there and "12" in the
        // library, the result is "12".
        if (found.isEmpty())
            found = def;
        if (found == CIniFile::ValueFoundButEmpty)
            found.clear();
        value = found;
    });
    if (!ok)
        value.clear();
    return ok;
}

int CTsmglobApp::GetIniStringBib(const CTsmString& section, const CTsmString& key, CTsmString& value,
                                 const CTsmString& def)
{
    const int ok = guarded([&] {
        CTsmString found;
        // The user data file is not asked, even when it is the write target.
        GetBiboDatei(u"GetIniStringBib").GetIniString(section, key, found, CTsmString());
        if (found.isEmpty())
            found = def;
        if (found == CIniFile::ValueFoundButEmpty)
            found.clear();
        value = found;
    });
    if (!ok)
        value.clear();
    return ok;
}
