#pragma once
// Corrections of an unknown word: typed by hand or chosen among similar
// dictionary words, each given the case pattern of the word it replaces.
#include "correct/case_transfer.hpp"
#include "correct/manual_correction.hpp"
#include "correct/search_alternatives.hpp"
#include "correct/similarity.hpp"
