-- A waiting message taken by the outbox of one workstation: when (Pobrana, UTC) and by which run of
-- the program (PobranaPrzez, that run's GUID). Other workstations leave it alone while the claim is
-- younger than half an hour; an older one belongs to a program that ended before sending it.
alter table ZD_WIADOMOSC add column Pobrana varchar(23);
alter table ZD_WIADOMOSC add column PobranaPrzez varchar(40);
