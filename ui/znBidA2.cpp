/*
 * Gives the inherited bidding window its tall layout and changes nothing else.
 */
#include "ui/znBidA2.h"

TZenTovrBid2::TZenTovrBid2(QWidget* owner) : TZenTovrBid(owner, true) {}
