#include "dormo/jpk/PytanieOJPKVAT.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "dormo/declarations/OtwarcieEDeklaracji.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"

namespace {

QString shown(TDateTime day)
{
    return day.Date().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TFPytanieOJPKVAT::TFPytanieOJPKVAT(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FPytanieOJPKVAT"));
    setWindowTitle(QStringLiteral("Deklaracja VAT-7"));
    Belka->hide();
    BOK->setText(QStringLiteral("OK"));

    auto* column = new QVBoxLayout(Client);
    lbOkres = new QLabel(Client);
    lbOkres->setObjectName(QStringLiteral("lbOkres"));
    column->addWidget(lbOkres);

    auto* buttons = new QHBoxLayout;
    btOperacje = new QPushButton(QStringLiteral("&Import plików JPK VAT"), Client);
    btOperacje->setObjectName(QStringLiteral("btOperacje"));
    btOperacje->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    btPodgladVAT = new QPushButton(QStringLiteral("&Podgląd plików JPK VAT"), Client);
    btPodgladVAT->setObjectName(QStringLiteral("btPodgladVAT"));
    btPodgladVAT->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    for (auto [button, key] : {std::pair{btOperacje, "Ctrl+I"}, std::pair{btPodgladVAT, "Ctrl+P"}}) {
        auto* pair = new QVBoxLayout;
        pair->addWidget(button);
        auto* label = new QLabel(QString::fromLatin1(key), Client);
        label->setAlignment(Qt::AlignHCenter);
        pair->addWidget(label);
        buttons->addLayout(pair);
    }
    buttons->addStretch();
    column->addLayout(buttons);

    auto* count = new QHBoxLayout;
    lbLiczbaPlikow = new QLabel(QStringLiteral("Liczba zaimportowanych plików we wskazanym okresie .........."), Client);
    lbLiczbaPlikow->setObjectName(QStringLiteral("lbLiczbaPlikow"));
    wffOdswiez = new QToolButton(Client);
    wffOdswiez->setObjectName(QStringLiteral("wffOdswiez"));
    wffOdswiez->setText(QStringLiteral("↻"));
    wffOdswiez->setToolTip(QStringLiteral("Odśwież"));
    wffOdswiez->setEnabled(false);
    count->addWidget(lbLiczbaPlikow);
    count->addWidget(wffOdswiez);
    count->addStretch();
    column->addLayout(count);

    dbgPliki = new QTableWidget(0, 4, Client);
    dbgPliki->setObjectName(QStringLiteral("dbgPliki"));
    dbgPliki->setHorizontalHeaderLabels({QStringLiteral("Nazwa firmy"), QStringLiteral("NIP firmy"),
                                         QStringLiteral("Nazwa pliku"), QStringLiteral("Uwagi")});
    dbgPliki->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    const int widths[] = {158, 90, 135, 349};
    for (int c = 0; c < 4; ++c)
        dbgPliki->setColumnWidth(c, widths[c]);
    dbgPliki->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPliki->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPliki->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPliki->verticalHeader()->hide();
    dbgPliki->setMinimumSize(760, 160);
    column->addWidget(dbgPliki, 1);

    chbDodajDoDeklaracji = new QCheckBox(QStringLiteral("Dodaj do deklaracji kwoty z zaimportowanych plików  JPK VAT"),
                                         Client);
    chbDodajDoDeklaracji->setObjectName(QStringLiteral("chbDodajDoDeklaracji"));
    column->addWidget(chbDodajDoDeklaracji);

    // The form's own timer counts here instead of blinking title buttons (the title bar is hidden).
    disconnect(tmInfo, nullptr, this, nullptr);
    connect(tmInfo, &QTimer::timeout, this, [this] { RunHandler([this] { tmInfoTimer(); }); });
    connect(btOperacje, &QPushButton::clicked, this, [this] { RunHandler([this] { btOperacjeClick(); }); });
    connect(btPodgladVAT, &QPushButton::clicked, this, [this] { RunHandler([this] { btPodgladVATClick(); }); });
    connect(wffOdswiez, &QToolButton::clicked, this, [this] { RunHandler([this] { wffOdswiezClick(); }); });
    tmInfo->start();
}

void TFPytanieOJPKVAT::DoShow()
{
    TFFormatka::DoShow();
    FormShow();
}

void TFPytanieOJPKVAT::FormShow()
{
    tmInfo->start();
    lbOkres->setText(QStringLiteral("Deklaracja za okres :  ") + shown(DataOd) + QStringLiteral(" - ") + shown(DataDo));
}

void TFPytanieOJPKVAT::tmInfoTimer()
{
    TWaitCursor wait;
    tmInfo->stop();
    if (DataOd.IsEmpty() || DataDo.IsEmpty())
        return;
    lbLiczbaPlikow->setText(QStringLiteral("Trwa obliczanie liczby zaimportowanych plików we wskazanym okresie .... "));
    dbgPliki->setRowCount(0);
    dormo::db::Recordset rows =
        DataM->BrowseConnection->Query(QString::fromLatin1(PlikiSql),
                                       {{QStringLiteral("firma"), IdFirmy},
                                        {QStringLiteral("od"), DataOd.Date().toString(Qt::ISODate)},
                                        {QStringLiteral("do_dnia"), DataDo.Date().toString(Qt::ISODate)}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const int row = dbgPliki->rowCount();
        dbgPliki->insertRow(row);
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(rows->Value(c).toString());
            if (c == 1)
                item->setTextAlignment(Qt::AlignCenter);
            dbgPliki->setItem(row, c, item);
        }
    }
    const int number = dbgPliki->rowCount();
    lbLiczbaPlikow->setText(QStringLiteral("Liczba zaimportowanych plików we wskazanym okresie : ") +
                            QString::number(number));
    chbDodajDoDeklaracji->setChecked(number > 0);
}

void TFPytanieOJPKVAT::btOperacjeClick()
{
    TWaitCursor wait;
    const QString chosen =
        UiService::Current().FolderName(QStringLiteral("Wskaż folder, w którym przechowywane są pliki"), Folder);
    if (chosen.isEmpty())
        return;
    Folder = chosen;
    const QString message = EDokumentyImportFolder(Folder, QStringLiteral("XML"));
    if (!message.isEmpty())
        MsgBox(message, QStringLiteral("Informacja"), MB_ICONINFORMATION);
    tmInfo->start();
}

void TFPytanieOJPKVAT::btPodgladVATClick()
{
    TWaitCursor wait;
    btPodgladVAT->setEnabled(false);
    // The documents view is modal: once it closes the user may have removed files, so the
    // count may be refreshed.
    struct Enable
    {
        TFPytanieOJPKVAT* form;
        ~Enable()
        {
            form->btPodgladVAT->setEnabled(true);
            form->wffOdswiez->setEnabled(true);
        }
    } enable{this};
    EDokumentySetContext();
}

void TFPytanieOJPKVAT::wffOdswiezClick()
{
    tmInfoTimer();
    wffOdswiez->setEnabled(false);
}

void RegisterPytanieOJPKVAT()
{
    PytanieOJPKVAT = [](int idFirmy, TDateTime dataOd, TDateTime dataDo, const QString& folder, bool& dodajPliki) {
        TFPytanieOJPKVAT dialog(Ctx ? Ctx->GetParentForm() : nullptr);
        dialog.IdFirmy = idFirmy;
        dialog.DataOd = dataOd;
        dialog.DataDo = dataDo;
        dialog.Folder = folder;
        if (dialog.ShowModal() != mrOk)
            return false;
        dodajPliki = dialog.chbDodajDoDeklaracji->isChecked();
        return true;
    };
}

#include "moc_PytanieOJPKVAT.cpp"
