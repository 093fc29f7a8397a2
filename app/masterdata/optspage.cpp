/*
 * Gives the options pages their common course: options are read into members, the members are
 * shown in the controls, and from then on the user's edits mark the page as modified. One flag,
 * raised while members are being shown, keeps the program's own writes from counting as edits.
 * Derived pages supply the reading and the texts, and their controls must exist before
 * OnInitDialog runs.
 */
#include "optspage.h"

#include <app/frame/korvexapp.h>
#include <app/services/fehler.h>
#include <app/services/optionsmanager.h>
#include <datalib/textids.h>
#include <datalib/tsmstring.h>
#include <framework/dataexchange.h>
#include <framework/filefilter.h>
#include <framework/guard.h>
#include <framework/ui.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <climits>
#include <vector>

namespace {
// "You cannot cancel this action!\nAre you sure to reset the values?"
} // namespace

COptsPage::COptsPage(int templateId, unsigned int captionId, const QString& helpTopic)
    : fw::PropertyPage(templateId)
{
    setCaption(CTsmString::languageText(captionId));
    setHelpTopic(helpTopic);
}

void COptsPage::ShowHelp()
{
    GetApp()->ShowHelpTopic(helpTopic(), 0, 0);
}

bool COptsPage::OnInitDialog()
{
    // A throw in LiesOptionen skips SetzeTexte as well, yet the page still opens with whatever its
    // members hold by then.
    try {
        LiesOptionen();
        SetzeTexte();
    } catch (const fw::UserException&) {
        // Its box was shown.
    } catch (const std::exception& e) {
        fw::reportUnhandled(QString::fromLocal8Bit(e.what()));
    }
    Anzeigen();
    // Connected last, so filling the lists in LiesOptionen and the first Anzeigen raise no notice
    // here.
    MeldeAenderungen();
    return true;
}

void COptsPage::Anzeigen()
{
    m_bAnzeigen = true;
    UpdateData(false);
    m_bAnzeigen = false;
}

void COptsPage::MeldeAenderungen()
{
    const auto geaendert = [this] {
        if (!m_bAnzeigen)
            SetModified(true);
    };
    for (int id : controlIds()) {
        QWidget* w = GetDlgItem(id);
        if (qobject_cast<QLineEdit*>(w))
            onEditChange(id, geaendert);
        else if (qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w))
            onSelChange(id, geaendert);
        else if (qobject_cast<QCheckBox*>(w))
            onClicked(id, geaendert);
    }
}

void COptsPage::ZuruecksetzenKnopf(QBoxLayout* page, int id, std::initializer_list<uint16_t> optionen,
                                   std::function<void()> neuLesen)
{
    auto* zeile = addButtonRow({id});
    page->addLayout(zeile);
    // The ids are copied into a vector because the array behind an initializer_list is gone by the
    // time the button is clicked.
    onClicked(id, [this, ids = std::vector<uint16_t>(optionen), neuLesen = std::move(neuLesen)] {
        if (MsgBox(txt::CannotCancelActionSure, txt::ProductName, fw::MB_YESNO, this) != fw::IDYES)
            return;
        for (uint16_t option : ids)
            GetOptionsManager()->ResetOption(option, true);
        neuLesen();
        Anzeigen();
    });
}

QString COptsPage::WaehleProgrammDatei(unsigned int titleId)
{
    // Programs have no extension here: every file is offered.
    return fw::Ui::instance().openFileName(
        this, CTsmString::languageText(titleId), QDir::homePath(),
        fw::qtFileFilter(CTsmString::languageText(txt::ExecutablesFilter), true));
}

// A stored -5 gives 0; without the clamp the cast would make it 4294967291.
uint32_t COptsPage::LiesUnsigned(uint16_t id)
{
    return static_cast<uint32_t>(std::max(0, GetOptionsManager()->GetLongOption(id)));
}

// Caps at the largest signed 32-bit value: 3000000000 is stored as 2147483647, where a bare cast
// would turn negative.
void COptsPage::SetzeUnsigned(uint16_t id, uint32_t value)
{
    GetOptionsManager()->SetLongOption(id, static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX)));
}

void COptsPage::ddxListeOhneVerlust(fw::DataExchange& dx, int id, QString& value)
{
    if (!dx.m_bSaveAndValidate) {
        fw::ddxCBString(dx, id, value);
        return;
    }
    // Index -1 leaves value alone: with nothing selected, a stored 18 is still 18 after saving.
    auto* list = qobject_cast<QComboBox*>(dx.PrepareCtrl(id));
    if (list && list->currentIndex() >= 0)
        value = list->currentText();
}
