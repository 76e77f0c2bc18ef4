// Screen #OBJECTID#
void #OBJECTID#_Display();

void #OBJECTID#_Trigger(uint8_t trigger)
{
	switch (trigger)
	{
	case ML_TRIGGER_NEXT:
#TRIGGER_NEXT_LINK#		break;
	case ML_TRIGGER_PREV:
#TRIGGER_PREV_LINK#		break;
	case ML_TRIGGER_SEL:
#TRIGGER_SEL_LINK#		break;
	case ML_TRIGGER_BACK:
#TRIGGER_BACK_LINK#		break;
	default:
		break;
	}
}
