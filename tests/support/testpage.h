/*
 * Gives tests a data page whose state they can read and steer, and registers it with the page
 * factory for six page kinds as long as a TestPages object lives. The page holds two texts: m_text
 * is the one exchanged with the edit, m_saved the last one accepted. Init sets both, a save copies
 * m_text to m_saved, and a reload copies it back. The counters and flags are public, so a test can
 * see how often the page was filled or make it refuse a save.
 */
#pragma once

#include <app/frame/datenpagefabrik.h>
#include <app/frame/kvxdatenpage.h>
#include <framework/dataexchange.h>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// A data page of any kind: one edit, a save and a close button; its save can be refused.
class TestPage : public CKvxDatenPage {
public:
    enum : int { IDC_EDIT = 1000 };

    TestPage(int kind, bool wizard = false, unsigned int titleId = 3148)
        : CKvxDatenPage(130, wizard, titleId), m_kind(kind)
    {
        m_nFrageID = 3163;
        m_nFrageTitelID = titleId;
    }

    int GetPageID() const override { return m_kind; }
    bool IstErsteWQuelle() override { return m_erste; }
    void FillPageDaten(bool reload) override
    {
        ++m_fills;
        if (reload)
            m_text = m_saved;
        // A page can be filled before it has a window; then only the members change.
        if (hasWindow())
            UpdateData(false);
    }
    void UpdateSaveButton() override { enableItem(fw::IDOK, m_bModified); }
    bool SaveModifiedData() override
    {
        // A refused save leaves m_saved and m_bModified as they were, so the page still counts as
        // changed.
        if (m_refuse)
            return false;
        m_saved = m_text;
        m_bModified = false;
        return true;
    }
    CTsmString GetPageTitle() override { return CTsmString(QStringLiteral("Building data")); }
    void OnOK() override
    {
        if (m_bModified && !m_refuse)
            SaveModifiedData();
    }
    void Init(const CTsmString& name, const CTsmString&, const CTsmString&) override
    {
        m_saved = m_text = name;
        ++m_inits;
        FillPageDaten(false);
    }
    bool ChangeWPumpe(const CTsmString& name, bool) override
    {
        m_wp = name;
        return true;
    }

    QLineEdit* edit() { return item<QLineEdit>(IDC_EDIT); }
    void tippe(const QString& text)
    {
        edit()->setText(text);
        m_bModified = true;
    }

    int m_kind;
    bool m_erste = true;
    int m_fills = 0;
    int m_inits = 0;
    bool m_refuse = false;
    CTsmString m_text, m_saved, m_wp;

protected:
    void BuildControls() override
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(addEdit(IDC_EDIT));
        layout->addWidget(addButton(fw::IDOK));
        layout->addWidget(addButton(fw::IDCANCEL));
    }
    void DoDataExchange(fw::DataExchange& dx) override { fw::ddxText(dx, IDC_EDIT, m_text); }
};

// Registers test pages for every kind of the project's sheet while it lives.
class TestPages {
public:
    TestPages()
    {
        // Each factory keeps its own copy of the kind, because it runs long after the loop
        // variable is gone.
        for (int kind : {DPID_PROJEKT, DPID_HAUS, DPID_WW, DPID_WQ1, DPID_WQ2, DPID_SOLAR})
            CDatenPageFabrik::Registriere(kind, [kind](CKorvexDoc*, bool wizard, bool erste) {
                auto page = std::make_unique<TestPage>(kind, wizard);
                page->m_erste = erste;
                return page;
            });
    }
    ~TestPages()
    {
        // An empty function replaces each factory; one registered before this object was made does
        // not come back.
        for (int kind : {DPID_PROJEKT, DPID_HAUS, DPID_WW, DPID_WQ1, DPID_WQ2, DPID_SOLAR})
            CDatenPageFabrik::Registriere(kind, {});
    }
};
