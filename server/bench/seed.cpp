// Fills a running ledgora-server with the benchmark's data set over HTTPS:
// one account with 1,000 customers, one of whom has 200 ledger entries.
// Prints "user=<id> party=<id>" for the load script.

#include <httplib.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <regex>
#include <string>

namespace {

// Takes the first "id" that is followed by bare digits and returns those digits, so
// {"id":17,"name":"x"} gives "17". A body without one gives an empty string.
std::string firstId(const std::string& body) {
    static const std::regex id(R"re("id":(\d+))re");
    std::smatch match;
    if (!std::regex_search(body, match, id))
        return {};
    return match[1];
}

// Ends the whole program when there is no response or the status is not 200, so callers can use
// the returned body without checking for failure.
std::string post(httplib::SSLClient& client, const char* path, const httplib::Params& fields) {
    const auto result = client.Post(path, fields);
    if (!result || result->status != 200) {
        std::cerr << "seed: " << path << " failed\n";
        std::exit(1);
    }
    return result->body;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ledgora-bench-seed HOST PORT\n";
        return 2;
    }
    httplib::SSLClient client(argv[1], std::atoi(argv[2]));
    client.enable_server_certificate_verification(false); // loopback benchmark only
    client.set_keep_alive(true);

    // The random number gives a repeated run a new e-mail, since an address that is already
    // registered would be turned down.
    const std::string email = "bench-" + std::to_string(std::random_device{}()) + "@example.com";
    const std::string user = firstId(
        post(client, "/api/regester", {{"email", email}, {"name", "Bench"}, {"password", "bench-pass"}}));
    if (user.empty()) {
        std::cerr << "seed: registration failed\n";
        return 1;
    }
    std::string party;
    // Adding i to 1000000 keeps the phone numbers equally long: customer 7 gets 01001000007.
    for (int i = 0; i < 1000; ++i) {
        const std::string id = firstId(post(client, "/api/addcust",
                                            {{"name", "عميل رقم " + std::to_string(i)},
                                             {"date_", "2024-03-05 14:07:09.123"},
                                             {"address", "شارع " + std::to_string(i)},
                                             {"phone", "0100" + std::to_string(1000000 + i)},
                                             {"id_user", user}}));
        // The first customer is the one that receives the ledger entries below.
        if (i == 0)
            party = id;
    }
    for (int i = 0; i < 200; ++i) {
        // Even entries are debts and odd ones repayments, 100 of each. Amounts run from 100 to
        // 299, so debts add up to 19900 and repayments to 20000.
        const bool debt = i % 2 == 0;
        post(client, debt ? "/api/cust_mon" : "/api/cus_reimbursement",
             {{"detels", "بضاعة " + std::to_string(i)},
              {debt ? "mone_cunt" : "mone_proses", std::to_string(100 + i)},
              {"id_custmer", party},
              {"id_user", user}});
    }
    std::cout << "user=" << user << " party=" << party << std::endl;
    return 0;
}
