#include "dormo/vatperiod/VAT_PPUlga.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "database/procedures/SplitPaymentRelief.h"
#include "dormo/core/Data.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/periods/OptionalMessages.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/NumberFormat.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kNoticeTaking = 12;
const QString kAmountFormat = QStringLiteral("#,##0.00");

TPBNumEdit* readOnlyNumber(QWidget* parent, const char* name, int decimals)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDecimals(decimals);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QTableWidgetItem* cell(const QString& text, const QVariant& value, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, value);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

TFVAT_PPUlga::TFVAT_PPUlga(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FVAT_PPUlga"));
    setWindowTitle(QStringLiteral("Obniżenie należności VAT z tytułu podzielonej płatności"));
    Belka->hide();
    BOK->hide();
    WFLZapisz->hide();

    auto* layout = new QVBoxLayout(Client);
    auto* figures = new QHBoxLayout;
    neStopaNBP = readOnlyNumber(Client, "neStopaNBP", 2);
    neKwotaVAT = readOnlyNumber(Client, "neKwotaVAT", 2);
    figures->addWidget(new QLabel(QStringLiteral("Stopa NBP"), Client));
    figures->addWidget(neStopaNBP);
    figures->addSpacing(16);
    figures->addWidget(new QLabel(QStringLiteral("Kwota VAT"), Client));
    figures->addWidget(neKwotaVAT);
    figures->addStretch();
    layout->addLayout(figures);

    dbgVAT_PPUlga = new QTableWidget(0, 4, Client);
    dbgVAT_PPUlga->setObjectName(QStringLiteral("dbgVAT_PPUlga"));
    dbgVAT_PPUlga->setHorizontalHeaderLabels({QStringLiteral("Data obciążenia"), QStringLiteral("Data uznania"),
                                              QStringLiteral("Obniżenie"), QStringLiteral("Kwota wpłaty")});
    dbgVAT_PPUlga->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    dbgVAT_PPUlga->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    dbgVAT_PPUlga->verticalHeader()->hide();
    dbgVAT_PPUlga->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgVAT_PPUlga->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgVAT_PPUlga->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgVAT_PPUlga->hide();
    layout->addWidget(dbgVAT_PPUlga, 1);

    pnBrakMozliwosci = new QLabel(QStringLiteral("Brak możliwości obniżenia wpłacanego podatku"), Client);
    pnBrakMozliwosci->setObjectName(QStringLiteral("pnBrakMozliwosci"));
    pnBrakMozliwosci->setAlignment(Qt::AlignCenter);
    pnBrakMozliwosci->hide();
    layout->addWidget(pnBrakMozliwosci, 1);

    auto* choice = new QHBoxLayout;
    BWybierzKwote = new QPushButton(QStringLiteral("Wstaw do przelewu podświetloną datę i kwotę przelewu"), Client);
    BWybierzKwote->setObjectName(QStringLiteral("BWybierzKwote"));
    BWybierzKwote->setFocusPolicy(Qt::NoFocus);
    BWybierzKwote->setEnabled(false);
    lbWstaw = new QLabel(QStringLiteral("Enter"), Client);
    lbWstaw->setObjectName(QStringLiteral("lbWstaw"));
    lbWstaw->setEnabled(false);
    choice->addWidget(BWybierzKwote);
    choice->addWidget(lbWstaw);
    choice->addStretch();
    layout->addLayout(choice);
    resize(640, 420);

    const auto take = [this] {
        if (BWybierzKwote->isEnabled()) PressModalButton(mrOk, [] {});
    };
    connect(BWybierzKwote, &QPushButton::clicked, this, take);
    connect(dbgVAT_PPUlga, &QTableWidget::cellDoubleClicked, this, take);
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, take);
    }
}

void TFVAT_PPUlga::UstawParametry(const QDate& koniecOkresuVAT, double stopa, double kwotaVAT)
{
    DataKoncaOkresuVAT = koniecOkresuVAT;
    StopaNBP = stopa;
    KwotaVAT = kwotaVAT;
    neStopaNBP->SetValue(stopa);
    neKwotaVAT->SetValue(kwotaVAT);
}

void TFVAT_PPUlga::showEvent(QShowEvent* event)
{
    TFFormatka::showEvent(event);
    if (!Pokazano) RunHandler([this] { FormShow(); });
}

void TFVAT_PPUlga::FormShow()
{
    Pokazano = true;
    if (!DataM) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    QVariantList args{DataKoncaOkresuVAT.isValid() ? QVariant(DataKoncaOkresuVAT) : QVariant(), StopaNBP, KwotaVAT,
                      PierwszyDzien.isValid() ? QVariant(PierwszyDzien) : QVariant()};
    auto rows = DataM->BrowseConnection->ExecProc(QStringLiteral("KP_PP_Ulga"), args);
    dbgVAT_PPUlga->setRowCount(0);
    for (int row = 0; rows && !rows->AtEnd(); rows->Next(), ++row) {
        dbgVAT_PPUlga->insertRow(row);
        const QDate debit = rows->Value(0).toDate();
        const QDate credit = rows->Value(1).toDate();
        dbgVAT_PPUlga->setItem(row, 0, cell(debit.toString(Qt::ISODate), debit, Qt::AlignLeft));
        dbgVAT_PPUlga->setItem(row, 1, cell(credit.toString(Qt::ISODate), credit, Qt::AlignHCenter));
        dbgVAT_PPUlga->setItem(row, 2,
                               cell(FormatNumber(rows->Value(2).toDouble(), kAmountFormat), rows->Value(2), Qt::AlignRight));
        dbgVAT_PPUlga->setItem(row, 3,
                               cell(FormatNumber(rows->Value(3).toDouble(), kAmountFormat), rows->Value(3), Qt::AlignRight));
    }
    const bool any = dbgVAT_PPUlga->rowCount() > 0;
    dbgVAT_PPUlga->setVisible(any);
    pnBrakMozliwosci->setVisible(!any);
    BWybierzKwote->setEnabled(any);
    lbWstaw->setEnabled(any);
    if (any) {
        dbgVAT_PPUlga->selectRow(0);
        dbgVAT_PPUlga->setFocus();
    }
}

void TFVAT_PPUlga::FormClose(TCloseAction& action)
{
    TFFormatka::FormClose(action);
    if (ModalResult() != mrOk) return;
    // A notice cancelled takes nothing and leaves the list open for another choice.
    if (ShowOptionalMessage(kNoticeTaking) == OptionalAnswerCancel) {
        action = caNone;
        return;
    }
    const int row = dbgVAT_PPUlga->currentRow();
    if (row < 0) {
        action = caNone;
        return;
    }
    KwotaWplaty = dbgVAT_PPUlga->item(row, 3)->data(Qt::UserRole).toDouble();
    DataNadania = dbgVAT_PPUlga->item(row, 0)->data(Qt::UserRole).toDate();
}

void RegisterVatPPRelief()
{
    RegisterWindow(QStringLiteral("TFVAT_PPUlga"), [](QWidget* owner) {
        using findocs::VatPPRelief;
        if (!DataM) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        // The rate in force on the day the transfer is sent.
        const QDate day = VatPPRelief::DataPlatnosci.isValid() ? VatPPRelief::DataPlatnosci : QDate::currentDate();
        const int rate = dormo::database::StopaReferencyjnaNBP(*DataM->EditConnection, day);
        if (rate < 0)
            throw Exception(QStringLiteral("Brak stopy referencyjnej NBP obowiązującej w dniu %1.")
                                .arg(day.toString(QStringLiteral("dd.MM.yyyy"))));
        TFVAT_PPUlga dialog(owner);
        dialog.PierwszyDzien = VatPPRelief::DataPlatnosci;
        dialog.UstawParametry(VatPPRelief::KoniecOkresuVAT, rate / 100.0, VatPPRelief::Kwota);
        const int result = dialog.ShowModal();
        if (result == mrOk) {
            VatPPRelief::KwotaWplaty = dialog.KwotaWplaty;
            VatPPRelief::DataNadania = dialog.DataNadania;
        }
        return result;
    });
}

#include "moc_VAT_PPUlga.cpp"
