-- The state of the maker's services (the e-office service 'ER', the tax-order service 'FX') for a
-- company or a partner of this database, as the services themselves write it: whether the
-- integration has been started for the office (kept on the row of the company that stands for
-- the office), whether a company has been invited to work with the office, and whether a company
-- or a partner has been synchronised with the service. PRG_KOD is the code of the program the
-- row is kept for (2 for this program). ID_FIRMY or ID_UDZIALOWCA is 0 when the row is not of
-- a company or not of a partner. A missing row means "no" for every question.
create table VELMOERP_USLUGI_STAN (
    ID integer primary key,
    ID_FIRMY integer not null default 0,
    ID_UDZIALOWCA integer not null default 0,
    PRG_KOD integer not null,
    USLUGA varchar(2) not null,
    URUCHOMIONA integer not null default 0,
    ZAPROSZONA integer not null default 0,
    ZSYNCHRONIZOWANA integer not null default 0,
    constraint CK_VELMOERP_USLUGI_STAN_USLUGA check (USLUGA in ('ER', 'FX'))
);
create unique index AK_VELMOERP_USLUGI_STAN on VELMOERP_USLUGI_STAN (USLUGA, PRG_KOD, ID_FIRMY, ID_UDZIALOWCA);

-- The tax-order service's configuration kept by the maker's ERP product: the integration can be
-- started only while it holds a row. Empty until that product configures the service.
create table VelmoERP_Qnt_Uslugi_FX_Konfiguracja (
    ID integer primary key,
    NAZWA varchar(100) not null,
    WARTOSC varchar(500)
);

-- What the document buffer holds of a received document and its attachments: the contractor's
-- tax number of an e-office inbox document, the file of an attachment with its extension and
-- name.
alter table BUF_DOKUMENT add column NIP_KONTRAHENTA varchar(20);
alter table BUF_ZALACZNIK add column PLIK blob;
alter table BUF_ZALACZNIK add column ROZSZERZENIE varchar(20);
alter table BUF_ZALACZNIK add column NAZWA varchar(255);
