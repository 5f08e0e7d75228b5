#pragma once
// The rights check: every command, list window and change of data asks here whether the signed-in
// user holds the right code that guards it. The decision is the database's
// (KP_DostepDoAkcjiZGrupami); nothing is cached, every call asks again. Anything that fails on the
// way refuses.

#include <functional>

#include <QString>

// Whether the signed-in user holds the code for the target (a company or partner id; 0 takes the
// current company in a company context, else the current partner). With showRefusal a refusal
// raises EQuenta, so false is returned only without it.
bool CheckAccess(const QString& code, bool showRefusal, int targetId);

// The right of an operation (suffix "", ".Dod", ".Edy", ".Usu", ".Konf", ".DrWid") on the records
// of an object type; mode is the browser mode of a list being opened, -1 elsewhere. Raises
// EQuenta on refusal.
void CheckObjectOperation(int objectType, const QString& suffix, int mode);

// Silently: whether records of the type may be edited. For financial documents in a partner
// context a refusal raises, as their check does.
bool CanEditObjectType(int objectType);

// Financial documents of the current partner fall under the company whose account the partner's
// tax transfers use. True or raises EQuenta.
bool CheckPartnerFinancialDocumentAccess(const QString& suffix);

// Each use of a right (granted, or refused silently) is reported with its code to the personal-data
// export register and the usage log; those modules install their receiver here.
using RightUseReport = std::function<void(const QString& code)>;
void SetRightUseReport(RightUseReport report);
// Each granted use of a right, with the code the database decided on; the personal-data export
// register installs its receiver here.
void SetGrantedRightReport(RightUseReport report);

// Makes the generic record operations of the core ask CheckObjectOperation (and the edit-form
// factory CanEditObjectType).
void InstallRightsCheck();
