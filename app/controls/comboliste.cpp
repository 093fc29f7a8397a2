#include "comboliste.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <array>
#include <cmath>

int AddSortiert(QComboBox* combo, const QString& text)
{
    int pos = 0;
    while (pos < combo->count() && QString::compare(combo->itemText(pos), text, Qt::CaseInsensitive) <= 0)
        ++pos;
    combo->insertItem(pos, text);
    return pos;
}

void BreiteFuerTexte(QComboBox* combo, const QStringList& texte)
{
    const QFontMetricsF fm(combo->font());
    // Latin letters are laid out one after the other: a text is about as wide as its characters'
    // advances together (kerning moves that by a pixel or two, which the margin below covers). A
    // text of any other script is measured as a whole.
    constexpr char16_t kEinzeln = 0x0300;
    std::array<qreal, kEinzeln> vorschub;
    vorschub.fill(-1);
    qreal breitester = 0;
    for (const QString& text : texte) {
        qreal breite = 0;
        for (const QChar c : text) {
            if (c.unicode() >= kEinzeln) {
                breite = fm.horizontalAdvance(text);
                break;
            }
            qreal& v = vorschub[c.unicode()];
            if (v < 0)
                v = fm.horizontalAdvance(c);
            breite += v;
        }
        breitester = std::max(breitester, breite);
    }
    // The label is drawn a pixel inside the box's field on each side; two more for kerning.
    const int text = static_cast<int>(std::ceil(breitester)) + 4;
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    const QSize box = combo->style()->sizeFromContents(
        QStyle::CT_ComboBox, &opt, QSize(text, static_cast<int>(std::ceil(fm.height()))), combo);
    // The box asks its entries for no size of their own: its hint is only its frame and arrow.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(0);
    combo->setMinimumWidth(std::max(combo->minimumWidth(), box.width()));
}
