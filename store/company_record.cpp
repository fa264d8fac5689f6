#include "store/company_record.h"

#include <utility>

#include "runtime/workarea.h"

namespace tav {

namespace {
constexpr std::pair<std::string CompanyRecord::*, const char*> kTextFields[] = {
    {&CompanyRecord::NIF, "NIF"},           {&CompanyRecord::NOMBRE, "NOMBRE"},
    {&CompanyRecord::PERIODO, "PERIODO"},   {&CompanyRecord::CNAE, "CNAE"},
    {&CompanyRecord::TELEFONO, "TELEFONO"}, {&CompanyRecord::DELEG, "DELEG"},
    {&CompanyRecord::ADMIN, "ADMIN"},       {&CompanyRecord::CODIGADM, "CODIGADM"},
    {&CompanyRecord::CODIGVIA, "CODIGVIA"}, {&CompanyRecord::NOMBRVIA, "NOMBRVIA"},
    {&CompanyRecord::NUMERVIA, "NUMERVIA"}, {&CompanyRecord::ESCALVIA, "ESCALVIA"},
    {&CompanyRecord::PISOVIA, "PISOVIA"},   {&CompanyRecord::PUERTVIA, "PUERTVIA"},
    {&CompanyRecord::MUNIC, "MUNIC"},       {&CompanyRecord::PROVI, "PROVI"},
    {&CompanyRecord::CODIGPOS, "CODIGPOS"}, {&CompanyRecord::TOMO, "TOMO"},
    {&CompanyRecord::FOLIO, "FOLIO"},       {&CompanyRecord::HOJA, "HOJA"},
};
}  // namespace

CompanyRecord readCompanyRecord(const xb::WorkArea& empre) {
    CompanyRecord c;
    c.NUMERO = static_cast<int>(empre.decimal("NUMERO").mantissa());
    for (const auto& [member, name] : kTextFields) c.*member = empre.text(name);
    c.PERINI = empre.date("PERINI");
    c.PERFIN = empre.date("PERFIN");
    return c;
}

}  // namespace tav
