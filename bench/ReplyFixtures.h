#pragma once
#include <string>

// Reply bodies as the backend would send them, built in memory: realistic member order, Arabic
// names and details, ids in the backend's range (below 2^53).
std::string partyListReply(int parties);
std::string ledgerReply(int debts, int repayments);
