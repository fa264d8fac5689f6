#pragma once
// A company's record in the companies table (SOCEMPRE), as the pages of the
// return and the registry's deposit read it: identification, address,
// registry entry and tax period, the fields under their own names.
#include <string>

#include "runtime/date.h"

namespace xb {
class WorkArea;
}

namespace tav {

struct CompanyRecord {
    int NUMERO = 0;
    std::string NIF, NOMBRE, PERIODO, CNAE, TELEFONO, DELEG, ADMIN, CODIGADM;
    std::string CODIGVIA, NOMBRVIA, NUMERVIA, ESCALVIA, PISOVIA, PUERTVIA, MUNIC, PROVI, CODIGPOS;
    std::string TOMO, FOLIO, HOJA;
    xb::Date PERINI, PERFIN;
};

// The current record of `empre`, a work area on the companies table.
CompanyRecord readCompanyRecord(const xb::WorkArea& empre);

}  // namespace tav
