#include "dormo/maintenance/AsystentWyszukiwania.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/editpack/PBNumEdit.h"

namespace {

// The amount as a word of the search language: no group separators (a blank would split it), a
// decimal comma, which the search reads as the decimal separator.
QString searchAmountWord(double value)
{
    return QString::number(value, 'f', 2).replace(u'.', u',');
}

double searchAmountOf(const TPBNumEdit* edit)
{
    return TPBNumEdit::ReadNumber(edit->text()).value_or(0.0);
}

// A free word or phrase as one word of the search language: quoted when it holds a blank or a
// quote, its quotes doubled.
QString searchDelimited(const QString& line)
{
    if (!line.contains(u' ') && !line.contains(u'"')) return line;
    QString quoted = line;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

const QStringList& TFAsystenWyszukiwania::Symbole()
{
    // The contracts' item writes "(UM)", the symbol the search knows for them.
    static const QStringList symbols{QStringLiteral("(DE)"), QStringLiteral("(DF)"), QStringLiteral("(DW)"),
                                     QStringLiteral("(PE)"), QStringLiteral("(RU)"), QStringLiteral("(ST)"),
                                     QStringLiteral("(UM)"), QStringLiteral("(XR)")};
    return symbols;
}

TFAsystenWyszukiwania::TFAsystenWyszukiwania(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FAsystenWyszukiwania"));
    setWindowTitle(QStringLiteral("Asystent wyszukiwania"));
    LName->setText(windowTitle());
    BOK->setText(QStringLiteral("OK"));
    auto* form = new QFormLayout(Client);
    lcRodzajeZapisow = new QComboBox(Client);
    lcRodzajeZapisow->setObjectName(QStringLiteral("lcRodzajeZapisow"));
    const QStringList items{QStringLiteral("Deklaracja podatkowa (DE)"),     QStringLiteral("Dokument finansowy (DF)"),
                            QStringLiteral("Dowód wewnętrzny (DW)"),         QStringLiteral("Pozycja ewidencji PIT (PE)"),
                            QStringLiteral("Rachunek umowy-zlecenia (RU)"),  QStringLiteral("Środek trwały (ST)"),
                            QStringLiteral("Umowa zlecenie (UZ)"),           QStringLiteral("Zapis księgowy (XR)")};
    for (int i = 0; i < items.size(); ++i)
        lcRodzajeZapisow->addItem(i == 0 ? items[i] : items[i] + u'\t');
    form->addRow(QStringLiteral("Rodzaj dokumentu"), lcRodzajeZapisow);
    const auto amount = [this, form](const char* name, const QString& label) {
        auto* edit = new TPBNumEdit(Client);
        edit->setObjectName(QString::fromLatin1(name));
        edit->SetDecimals(2);
        edit->setAlignment(Qt::AlignRight);
        form->addRow(label, edit);
        connect(edit, &QLineEdit::textChanged, this, [this] { ZbudujParametry(); });
        connect(edit, &TPBNumEdit::ValueChanged, this, [this] { ZbudujParametry(); });
        return edit;
    };
    neNetto = amount("neNetto", QStringLiteral("Netto"));
    neVAT = amount("neVAT", QStringLiteral("VAT"));
    neZapis = amount("neZapis", QStringLiteral("Wartość"));
    const auto text = [this, form](const char* name, const QString& label) {
        auto* edit = new QLineEdit(Client);
        edit->setObjectName(QString::fromLatin1(name));
        form->addRow(label, edit);
        connect(edit, &QLineEdit::textChanged, this, [this] { ZbudujParametry(); });
        return edit;
    };
    edData = text("edData", QStringLiteral("Data (rrrrmmdd)"));
    edNrDokumentu = text("edNrDokumentu", QStringLiteral("Nr dokumentu"));
    neUzytkownik = text("neUzytkownik", QStringLiteral("Użytkownik"));
    mInneCechy = new QPlainTextEdit(Client);
    mInneCechy->setObjectName(QStringLiteral("mInneCechy"));
    mInneCechy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form->addRow(QStringLiteral("Inne cechy"), mInneCechy);
    connect(mInneCechy, &QPlainTextEdit::textChanged, this, [this] { ZbudujParametry(); });
    edParametry = new QLineEdit(Client);
    edParametry->setObjectName(QStringLiteral("edParametry"));
    edParametry->setReadOnly(true);
    edParametry->setEnabled(false);
    form->addRow(QString(), edParametry);
    lcRodzajeZapisow->setCurrentIndex(items.size() - 1);
    connect(lcRodzajeZapisow, &QComboBox::activated, this, [this] { lcRodzajeZapisowSelect(); });
}

void TFAsystenWyszukiwania::lcRodzajeZapisowSelect()
{
    const QString symbol = Symbole().value(lcRodzajeZapisow->currentIndex());
    const bool ledger = symbol == u"(XR)";
    neNetto->setEnabled(ledger);
    neVAT->setEnabled(ledger);
    neZapis->setEnabled(symbol != u"(DE)");
    edNrDokumentu->setEnabled(symbol != u"(ST)");
    ZbudujParametry();
}

void TFAsystenWyszukiwania::ZbudujParametry()
{
    QString line = Symbole().value(lcRodzajeZapisow->currentIndex());
    if (neNetto->isEnabled() && searchAmountOf(neNetto) != 0) line += QStringLiteral(" N") + searchAmountWord(searchAmountOf(neNetto));
    if (neZapis->isEnabled() && searchAmountOf(neZapis) != 0) line += QStringLiteral(" Z") + searchAmountWord(searchAmountOf(neZapis));
    if (neVAT->isEnabled() && searchAmountOf(neVAT) != 0) line += QStringLiteral(" V") + searchAmountWord(searchAmountOf(neVAT));
    if (edData->isEnabled() && !edData->text().isEmpty()) line += QStringLiteral(" <") + edData->text();
    if (edNrDokumentu->isEnabled() && !edNrDokumentu->text().isEmpty()) line += QStringLiteral(" #") + edNrDokumentu->text();
    if (neUzytkownik->isEnabled() && !neUzytkownik->text().isEmpty()) line += QStringLiteral(" *") + neUzytkownik->text();
    QStringList words;
    for (const QString& free : mInneCechy->toPlainText().split(u'\n'))
        if (!free.isEmpty()) words << searchDelimited(free);
    line += u' ' + words.join(u' ');
    m_parametry = line;
    edParametry->setText(line);
}

#include "moc_AsystentWyszukiwania.cpp"
