-- Right codes are matched without regard to case ("KP." and "Kp." both occur): the check looks
-- them up by their upper-case form.
create index IX_KP_DOSTEP_KOD_UPPER on KP_DOSTEP (upper(KOD), ID_GRUPY, ID2);
