/*
 * Measures whether texts in a window fit their controls, using the control's own font and style
 * rather than a picture of the window. The entry function walks the visible descendants and hands
 * each control of a known kind to its check, which appends a line to a shared list for what does
 * not fit. The checks compare the room that a control has with the width and height that font
 * metrics ask for; list and tree rows are compared by height. Glyphs drawn beyond the font's
 * ascent or descent are counted separately, since the font's nominal height does not include them.
 */
#include "tourfenster.h"

#include <framework/controlid.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextLayout>
#include <QTreeWidget>

#include <algorithm>

namespace {

QString Name(const QWidget* w, const QString& text)
{
    QString kurz = text;
    // A finding has to stay on one line, so the breaks of a caption become spaces.
    kurz.replace(u'\n', u' ');
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()))
        .arg(fw::controlId(w))
        .arg(kurz);
}

QString Groesse(const QSize& s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// How far the glyphs of a text reach above the font's ascent and below its descent (the dots of
// "Ü", the underscore of some faces), in pixels.
struct Ueberstand {
    int oben = 0;
    int unten = 0;
};

Ueberstand Ueberstaende(const QFontMetrics& fm, const QString& text)
{
    QString ohneUmbruch = text;
    // tightBoundingRect treats a line break as an ordinary character, which could add a glyph of
    // its own to the measured ink.
    ohneUmbruch.remove(u'\n');
    const QRect tinte = fm.tightBoundingRect(ohneUmbruch);
    // The baseline lies at 0, so ink above it has a negative top. With an ascent of 12 and a top
    // of -14, 2 pixels reach above. QRect's bottom is the last row inside, hence the + 1: a bottom
    // of 3 with a descent of 3 gives 1 pixel below. Ink that stays within the font counts as 0.
    return {std::max(0, -tinte.top() - fm.ascent()), std::max(0, tinte.bottom() + 1 - fm.descent())};
}

// The lines a label shows its text in: broken where the text breaks and, when it wraps, where
// its room ends.
QStringList Zeilen(const QFont& font, const QString& text, int breite, bool umbrechen)
{
    QStringList zeilen;
    for (const QString& absatz : text.split(u'\n')) {
        QTextLayout layout(absatz, font);
        QTextOption option;
        option.setWrapMode(umbrechen ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine zeile = layout.createLine(); zeile.isValid(); zeile = layout.createLine()) {
            // The width must be set before the line's start and length are read, because it
            // decides how much text the line takes and where the next one begins.
            zeile.setLineWidth(breite);
            zeilen << absatz.mid(zeile.textStart(), zeile.textLength());
        }
        layout.endLayout();
    }
    return zeilen;
}

// Whether a unit in brackets runs from one line into the next.
bool EinheitGetrennt(const QStringList& zeilen)
{
    // The depth is carried from line to line: "Power [kW/" followed by "m]" ends its first line at
    // depth 1 and is reported. A closing bracket without an opening one is ignored, and a bracket
    // still open on the last line is no break.
    int tiefe = 0;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        for (const QChar c : zeilen[i]) {
            if (c == u'[')
                ++tiefe;
            else if (c == u']' && tiefe > 0)
                --tiefe;
        }
        if (tiefe > 0 && i + 1 < zeilen.size())
            return true;
    }
    return false;
}

void PruefeLabel(QLabel* l, QStringList& fehler)
{
    const QString text = l->text();
    if (text.isEmpty() || !l->pixmap().isNull() || l->movie())
        return;
    // Rich text is laid out as a document, so plain font metrics would give a wrong size for it.
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return;
    const int m = l->margin();
    const QRect raum = l->contentsRect().adjusted(m, m, -m, -m);
    // The alignment places the measured rectangle where the label draws its text, which the test
    // of the glyphs against the label's edges relies on.
    int flags = static_cast<int>(QStyle::visualAlignment(l->layoutDirection(), l->alignment()));
    if (l->wordWrap())
        flags |= Qt::TextWordWrap;
    const QFontMetrics fm(l->font());
    const QRect noetig = fm.boundingRect(raum, flags, text);
    const QStringList zeilen = Zeilen(l->font(), text, raum.width(), l->wordWrap());
    // The first line's glyphs reach above the text, the last line's below it.
    const int oben = zeilen.isEmpty() ? 0 : Ueberstaende(fm, zeilen.first()).oben;
    const int unten = zeilen.isEmpty() ? 0 : Ueberstaende(fm, zeilen.last()).unten;
    const QRect tinte = noetig.adjusted(0, -oben, 0, unten);
    // The text must fit the room inside frame and margin, but overhanging glyphs may use the
    // margin. In a label 20 high with a margin of 2, text 16 high starts at 2: an overhang of 2
    // reaches 0 and fits, one of 3 reaches -1 and is reported.
    if (noetig.width() > raum.width() || noetig.height() > raum.height() || !l->rect().contains(tinte))
        fehler << QStringLiteral("%1: needs %2 (glyphs %3..%4), has %5")
                      .arg(Name(l, text), Groesse(noetig.size()))
                      .arg(tinte.top())
                      .arg(tinte.bottom())
                      .arg(Groesse(l->size()));
    else if (EinheitGetrennt(zeilen))
        fehler << QStringLiteral("%1: a unit broken across lines: %2").arg(Name(l, text), zeilen.join(u'|'));
}

int TextBreite(const QFontMetrics& fm, const QString& text)
{
    // With the mnemonic flag, the "&" that marks a shortcut takes no width.
    return fm.size(Qt::TextShowMnemonic, text).width();
}

void PruefeKnopf(QPushButton* b, QStringList& fehler)
{
    const QString text = b->text();
    if (text.isEmpty())
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    const QStyle* stil = b->style();
    const int rand = stil->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) +
                     stil->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
    const QFontMetrics fm(b->font());
    // The padding is needed on both sides: a caption of 50 with a padding of 8 asks for 66, and an
    // icon 16 wide raises that to 86.
    int breite = TextBreite(fm, text) + 2 * rand;
    if (!b->icon().isNull())
        breite += b->iconSize().width() + 4;
    if (b->width() < breite || b->height() < fm.height())
        fehler << QStringLiteral("%1: needs %2 with its padding of %3, has %4")
                      .arg(Name(b, text))
                      .arg(breite)
                      .arg(rand)
                      .arg(Groesse(b->size()));
}

void PruefeAuswahl(QAbstractButton* b, QStyle::SubElement inhalt, QStringList& fehler)
{
    const QString text = b->text();
    if (text.isEmpty())
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = text;
    // The style leaves out the indicator and its spacing, so the width is compared with what
    // remains for the caption.
    const QRect raum = b->style()->subElementRect(inhalt, &opt, b);
    const QFontMetrics fm(b->font());
    const int breite = TextBreite(fm, text);
    const Ueberstand u = Ueberstaende(fm, text);
    // The larger overhang counts twice because the caption is centred: a font height of 15 with 2
    // pixels above and none below needs 19.
    if (breite > raum.width() || fm.height() + 2 * std::max(u.oben, u.unten) > b->height())
        fehler << QStringLiteral("%1: needs %2, has %3 of %4")
                      .arg(Name(b, text))
                      .arg(breite)
                      .arg(raum.width())
                      .arg(Groesse(b->size()));
}

void PruefeGruppe(QGroupBox* g, QStringList& fehler)
{
    const QString text = g->title();
    if (text.isEmpty())
        return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = text;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.lineWidth = 1;
    // The check box takes room beside the title, so the style must know of it to place the title's
    // rectangle.
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect titel = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    if (!g->rect().contains(titel))
        fehler << QStringLiteral("%1: title needs %2, has %3")
                      .arg(Name(g, text), Groesse(titel.size()), Groesse(g->size()));
}

void PruefeReiter(QTabBar* leiste, QStringList& fehler)
{
    const QFontMetrics fm(leiste->font());
    const int rand = leiste->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, leiste);
    for (int i = 0; i < leiste->count(); ++i) {
        const QString text = leiste->tabText(i);
        const QRect reiter = leiste->tabRect(i);
        // A tab wide enough for its caption can still lie partly outside the bar, so its position
        // is tested too.
        if (reiter.width() < TextBreite(fm, text) + rand || !leiste->rect().contains(reiter))
            fehler << QStringLiteral("%1: tab %2 needs %3, has %4 at %5")
                          .arg(Name(leiste, text))
                          .arg(i)
                          .arg(TextBreite(fm, text) + rand)
                          .arg(reiter.width())
                          .arg(reiter.left());
    }
}

// A row's text stands centred in its row: the glyphs that reach beyond the font's height need
// the room above and below it.
void PruefeZeile(QWidget* liste, const QRect& zeile, const QFont& font, const QString& text,
                 QStringList& fehler)
{
    // An entry below a collapsed parent has an empty rectangle and is skipped.
    if (text.isEmpty() || zeile.isEmpty())
        return;
    const QFontMetrics fm(font);
    const Ueberstand u = Ueberstaende(fm, text);
    // Half of the spare height lies on each side: a row of 18 with a font height of 15 leaves 1
    // after integer division, too little for an overhang of 2, which needs a row of 19.
    const int frei = (zeile.height() - fm.height()) / 2;
    if (frei < std::max(u.oben, u.unten))
        fehler << QStringLiteral("%1: row of height %2 needs %3")
                      .arg(Name(liste, text))
                      .arg(zeile.height())
                      .arg(fm.height() + 2 * std::max(u.oben, u.unten));
}

// The font a row is drawn in: its own, or the list's.
QFont ZeilenFont(const QWidget* liste, const QVariant& eigene)
{
    // An item without a font of its own returns an invalid variant for the font role.
    return eigene.isValid() ? eigene.value<QFont>() : liste->font();
}

void PruefeBaum(QTreeWidget* baum, QTreeWidgetItem* eintrag, QStringList& fehler)
{
    // The item's rectangle spans its whole row, so every column is tested against the same height,
    // with its own font and text.
    for (int spalte = 0; spalte < baum->columnCount(); ++spalte)
        PruefeZeile(baum, baum->visualItemRect(eintrag),
                    ZeilenFont(baum, eintrag->data(spalte, Qt::FontRole)), eintrag->text(spalte), fehler);
    for (int i = 0; i < eintrag->childCount(); ++i)
        PruefeBaum(baum, eintrag->child(i), fehler);
}

} // namespace

QStringList AbgeschnitteneTexte(QWidget* fenster)
{
    QStringList fehler;
    // A null window gives the same empty list as one whose texts all fit.
    if (!fenster)
        return fehler;
    const auto kinder = fenster->findChildren<QWidget*>();
    for (QWidget* w : kinder) {
        // Visibility is asked relative to the window, so the result does not depend on the window
        // itself being shown, while controls on hidden pages are left out. A control without a
        // size has no room to measure.
        if (!w->isVisibleTo(fenster) || w->size().isEmpty())
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            PruefeLabel(l, fehler);
        else if (auto* b = qobject_cast<QPushButton*>(w))
            PruefeKnopf(b, fehler);
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            PruefeAuswahl(c, QStyle::SE_CheckBoxContents, fehler);
        else if (auto* r = qobject_cast<QRadioButton*>(w))
            PruefeAuswahl(r, QStyle::SE_RadioButtonContents, fehler);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            PruefeGruppe(g, fehler);
        else if (auto* t = qobject_cast<QTabBar*>(w))
            PruefeReiter(t, fehler);
        else if (auto* liste = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < liste->count(); ++i)
                PruefeZeile(liste, liste->visualItemRect(liste->item(i)),
                            ZeilenFont(liste, liste->item(i)->data(Qt::FontRole)), liste->item(i)->text(),
                            fehler);
        } else if (auto* baum = qobject_cast<QTreeWidget*>(w)) {
            for (int i = 0; i < baum->topLevelItemCount(); ++i)
                PruefeBaum(baum, baum->topLevelItem(i), fehler);
        }
    }
    return fehler;
}
