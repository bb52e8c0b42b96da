# Reply records (Config/) and the backend services of each feature.
target_sources(ledgora_app PRIVATE
    Config/AccountRecord.cpp Config/AccountRecord.h
    Config/Login.cpp Config/Login.h
    Config/RegisterRes.cpp Config/RegisterRes.h
    Config/ResetPassRes.cpp Config/ResetPassRes.h
    Config/UpdateRes.cpp Config/UpdateRes.h
    Config/PartyRecord.cpp Config/PartyRecord.h
    Config/GetAllCustomer.cpp Config/GetAllCustomer.h
    Config/AddCustomer.cpp Config/AddCustomer.h
    Config/DeletionFlag.cpp Config/DeletionFlag.h
    Config/DeleteCustomer.cpp Config/DeleteCustomer.h
    Config/DeleteSupp.cpp Config/DeleteSupp.h
    Config/LedgerEntry.cpp Config/LedgerEntry.h
    Config/GetMoney.cpp Config/GetMoney.h
    Config/AddDebt.cpp Config/AddDebt.h
    Config/DeleteDebt.cpp Config/DeleteDebt.h
    core/Timestamp.cpp core/Timestamp.h
    shell/PartyKind.h
    shell/PartyService.cpp shell/PartyService.h
    shell/LedgerEntryService.cpp shell/LedgerEntryService.h
    LoginScreen/LoginServise.cpp LoginScreen/LoginServise.h
    RegisterScreen/RegisterServise.cpp RegisterScreen/RegisterServise.h
    ReseatPassword/ResetPasswordService.cpp ReseatPassword/ResetPasswordService.h
    HomeScreen/HomeServise.cpp HomeScreen/HomeServise.h
    Customer/CustomerService.h
    Suppliers/SuppliersService.h
    Customer/Debt/DebtSevrice.h
    Suppliers/DebtSuppliser/DebtSevrice.h
)
