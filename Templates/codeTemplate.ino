
// Called by: #CALLED_BY#
void #CODE_FUNCTION_NAME#()
{
#CODE_INTERNAL#
}
