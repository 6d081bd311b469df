import Ledrova

// A filter chip of the voucher list (and of the lists that took it over): the shared one.
LFilterChip {
}
