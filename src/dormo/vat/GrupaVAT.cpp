#include "dormo/vat/GrupaVAT.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "database/procedures/VatGroups.h"
#include "dormo/core/Data.h"
#include "dormo/vat/WyborGrupyVAT.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/quenta/EQuenta.h"

namespace {

QDate storedDay(TADODataSet* row, const char* field)
{
    const QString text = row->FieldByName(QString::fromLatin1(field))->AsString();
    return text.isEmpty() ? dormo::database::OpenGroupEnd() : QDate::fromString(text.left(10), Qt::ISODate);
}

} // namespace

TFGrupaVAT::TFGrupaVAT(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FGrupaVAT"));
    auto* layout = new QVBoxLayout(Client);
    WyborGrupyVAT = new TWyborGrupyVAT(Client);
    WyborGrupyVAT->Mode = 1;
    layout->addWidget(WyborGrupyVAT);
    auto* period = new QGroupBox(QStringLiteral(" Okres w którym kontrahent należał lub nalezy do wybranej grupy VAT "), Client);
    auto* grid = new QGridLayout(period);
    const auto dateEdit = [period](const char* name) {
        auto* edit = new QDateEdit(period);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setDateRange(QDate(1990, 1, 1), dormo::database::OpenGroupEnd());
        return edit;
    };
    EditOdDnia = dateEdit("EditOdDnia");
    EditDoDnia = dateEdit("EditDoDnia");
    RadioGrupaNadalIstnieje = new QRadioButton(QStringLiteral("grupa VAT nadal istnieje"), period);
    RadioGrupaNadalIstnieje->setObjectName(QStringLiteral("RadioGrupaNadalIstnieje"));
    RadioGrupaZamknieta = new QRadioButton(QStringLiteral("określ datę zakończenia działalności grupy VAT"), period);
    RadioGrupaZamknieta->setObjectName(QStringLiteral("RadioGrupaZamknieta"));
    LabelDoDnia = new QLabel(QStringLiteral("do"), period);
    LabelDoDnia->setObjectName(QStringLiteral("LabelDoDnia"));
    grid->addWidget(new QLabel(QStringLiteral("od"), period), 0, 0);
    grid->addWidget(EditOdDnia, 0, 1);
    grid->addWidget(RadioGrupaNadalIstnieje, 1, 0, 1, 3);
    grid->addWidget(RadioGrupaZamknieta, 2, 0, 1, 3);
    grid->addWidget(LabelDoDnia, 3, 0);
    grid->addWidget(EditDoDnia, 3, 1);
    layout->addWidget(period);
    CheckBoxPrzedstawiciel = new QCheckBox(QStringLiteral("Przedstawiciel grupy VAT"), Client);
    CheckBoxPrzedstawiciel->setObjectName(QStringLiteral("CheckBoxPrzedstawiciel"));
    layout->addWidget(CheckBoxPrzedstawiciel);
    layout->addStretch();

    connect(WyborGrupyVAT, &TWyborGrupyVAT::GroupChanged, this, &TFGrupaVAT::GroupChanged);
    connect(EditOdDnia, &QDateEdit::dateChanged, this, &TFGrupaVAT::SyncPeriodControls);
    connect(EditDoDnia, &QDateEdit::dateChanged, this, &TFGrupaVAT::SyncPeriodControls);
    connect(CheckBoxPrzedstawiciel, &QCheckBox::clicked, this, &TFGrupaVAT::SyncPeriodControls);
    connect(RadioGrupaNadalIstnieje, &QRadioButton::clicked, this, [this] {
        EditDoDnia->setDate(dormo::database::OpenGroupEnd());
        SyncPeriodControls();
    });
    connect(RadioGrupaZamknieta, &QRadioButton::clicked, this, [this] {
        if (EditDoDnia->date() == dormo::database::OpenGroupEnd()) EditDoDnia->setDate(QDate::currentDate());
        SyncPeriodControls();
    });
}

void TFGrupaVAT::SyncPeriodControls()
{
    const bool closed = EditDoDnia->date() != dormo::database::OpenGroupEnd();
    EditDoDnia->setVisible(closed);
    LabelDoDnia->setVisible(closed);
    RadioGrupaNadalIstnieje->setChecked(!closed);
    RadioGrupaZamknieta->setChecked(closed);
}

void TFGrupaVAT::GroupChanged()
{
    const bool has = WyborGrupyVAT->PeriodStart.isValid();
    EditOdDnia->setDate(has ? WyborGrupyVAT->PeriodStart : QDate::currentDate());
    EditDoDnia->setDate(has && WyborGrupyVAT->PeriodEnd.isValid() ? WyborGrupyVAT->PeriodEnd
                                                                  : dormo::database::OpenGroupEnd());
    RememberedGroup = WyborGrupyVAT->Group();
    RememberedStart = EditOdDnia->date();
    RememberedEnd = EditDoDnia->date();
    SyncPeriodControls();
}

void TFGrupaVAT::PrepareForm(bool /*prepare*/)
{
    // The membership is written by its procedure when OK passes its checks (see BOKClick).
    ExecuteOnSave = false;
    WyborGrupyVAT->Connection = Connection();
    if (Mode == 1) {
        MemberType = NextMemberType;
        MemberId = NextMemberId;
    } else if (RowData) {
        const QString type = RowData->FieldByName(QStringLiteral("TYP_POWIAZANIA"))->AsString();
        MemberType = type.isEmpty() ? QChar() : type.front();
        MemberId = RowData->FieldByName(QStringLiteral("ID_POWIAZANIA"))->AsInteger();
    }
    setWindowTitle(QStringLiteral("Oznaczenie członkostwa ") +
                   (MemberType == u'f' ? QStringLiteral("firmy") : QStringLiteral("kontrahenta")) +
                   QStringLiteral(" w grupie VAT") + (Mode == 1 ? QStringLiteral(" / Dodaj") : QStringLiteral(" / Edycja")));
    const QString table = MemberType == u'f' ? QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id")
                                             : QStringLiteral("select NAZWA from KONTRAHENT where ID_KONTRAHENTA = :id");
    LName->setText(Connection()->Scalar(table, {{QStringLiteral("id"), MemberId}}).toString().trimmed());
    if (Mode == 1) {
        WyborGrupyVAT->SetGroupId(0);
        EditOdDnia->setDate(QDate::currentDate());
        EditDoDnia->setDate(dormo::database::OpenGroupEnd());
        CheckBoxPrzedstawiciel->setChecked(false);
    } else if (RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        WyborGrupyVAT->SetGroupId(RowData->FieldByName(QStringLiteral("ID_KONTRAHENTA_GV"))->AsInteger());
        EditOdDnia->setDate(storedDay(RowData, "DATA_OD"));
        EditDoDnia->setDate(storedDay(RowData, "DATA_DO"));
        CheckBoxPrzedstawiciel->setChecked(RowData->FieldByName(QStringLiteral("ROLA"))->AsInteger() != 0);
        // The period this row had: an edit of an older membership moves that period, not the
        // group's latest one.
        RememberedGroup = WyborGrupyVAT->Group();
        RememberedStart = EditOdDnia->date();
        RememberedEnd = EditDoDnia->date();
    }
    EditOdDnia->setFocus();
    SyncPeriodControls();
}

void TFGrupaVAT::BOKClick()
{
    if (WyborGrupyVAT->Group() == 0) {
        WyborGrupyVAT->ButtonWybor->setFocus();
        throw EQuenta(QStringLiteral("Podaj grupę VAT!"));
    }
    const QDate start = EditOdDnia->date();
    const QDate end = RadioGrupaZamknieta->isChecked() ? EditDoDnia->date() : dormo::database::OpenGroupEnd();
    if (RadioGrupaZamknieta->isChecked() && end < start) {
        EditOdDnia->setFocus();
        throw EQuenta(QStringLiteral("Podaj prawidłowe daty!"));
    }
    if (start < QDate(2023, 1, 1) &&
        !MsgBoxYesNo(QStringLiteral("Grupy VAT obowiązują od 2023 roku, a podany został okres wcześniejszy.\nCzy napewno "
                                    "chcesz zapisać?"))) {
        SetModalResult(mrNone);
        return;
    }
    dormo::database::VatGroupMembership m;
    m.id = Mode == 2 ? GetObjectID() : 0;
    m.type = MemberType;
    m.member = MemberId;
    m.group = WyborGrupyVAT->Group();
    m.start = start;
    m.end = end;
    m.role = CheckBoxPrzedstawiciel->isChecked() ? 1 : 0;
    m.previousGroup = RememberedGroup;
    m.previousStart = RememberedStart;
    m.previousEnd = RememberedEnd;
    TADOConnection& connection = *Connection();
    const QString collision = dormo::database::KP_SprawdzKolizjeWGrupieVAT(connection, m);
    if (!collision.isEmpty()) {
        EditOdDnia->setFocus();
        throw EQuenta(collision + QStringLiteral("\nPodaj prawidłowe dane!"));
    }
    if (m.role == 1) {
        const QVariant representative = connection.Scalar(
            QStringLiteral("select NAZWA from KONTRAHENT_GRUPAVAT_V where ID_KONTRAHENTA_GV = :grupa and DATA_OD = :od and "
                           "coalesce(DATA_DO, '2200-01-01') = :do_dnia and ROLA = 1 and ID <> :id limit 1"),
            {{QStringLiteral("grupa"), m.group},
             {QStringLiteral("od"), start.toString(Qt::ISODate)},
             {QStringLiteral("do_dnia"), end.toString(Qt::ISODate)},
             {QStringLiteral("id"), m.id}});
        if (!representative.isNull() &&
            !MsgBoxYesNo(QStringLiteral("Obecnym przedstawicielem grupy jest ") + representative.toString().trimmed() +
                         QStringLiteral(".\nCzy napewno chcesz to zmienić?"))) {
            CheckBoxPrzedstawiciel->setFocus();
            SetModalResult(mrNone);
            return;
        }
    }
    SetObjectID(dormo::database::KP_DodajLubZmienWGrupieVAT(connection, m));
}

void TFGrupaVAT::ApplyChanges(TParameters* /*parameters*/)
{
    // Written in BOKClick through the membership procedure.
}

#include "moc_GrupaVAT.cpp"
