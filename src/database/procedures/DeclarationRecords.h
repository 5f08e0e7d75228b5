#pragma once
// The procedures over stored declarations that the declaration form calls:
//   KP_D_DeklaracjaOdczyt (@IdDeklaracji, @IdUzytkownika, @UPO, @Drukuj): two row sets, the field
//     values (NazwaPola, WartoscPola) in their saved order, each module's marker "Formularz"
//     followed by its fields and the declaration's own texts (PNazwa, POpis, PWlasciwa, PExtra)
//     after the first marker; then the messages (Zrodlo, Typ, Nazwa, Tekst, Opis, Pole, Przycisk,
//     Procedura) in their saved order.
//   KP_D_Transformuj (@IdDeklaracji): the declaration's row of KP_D_KWOTY made again from its
//     values, by the amount columns its form file names for its positions.
//   KP_D_TransformAll (@Typ, @IdWlasciciela): the same for every declaration of the type and
//     owner (company or partner id) made by a template of the forms engine.
//   KP_D_MetrykaDeklaracji (@IdDeklaracji): one row, M, the declaration described in one line.
//   KP_D_GetUPO (@IdDeklaracji) and KP_JP_ZmienObiektKontekstuDokumentuPodstawowego (@IdFirmy,
//     @DataOd, @DataDo, @IdUzytkownika, @IdDeklaracji): called by every save; they have nothing to
//     do here (the receipt is fetched by the filing, and the JPK application keeps its own link).

namespace dormo::database {

void RegisterDeclarationRecordProcedures();

} // namespace dormo::database
